#pragma once

// The long texts of the program, kept in messages.txt in the program folder
// (Windows-1252, lines ended by CR LF): a marker line holding a three-digit
// code ("001", "002", ...), then the lines of its text, up to the next marker.

#include <QIODevice>
#include <QString>

// The lines strictly between the line `debut` and the next line `fin`,
// joined with CR LF (none after the last). A line is a marker when its usable
// text (without trailing blanks) equals the code exactly. The whole file is
// read: a block found twice is returned twice, joined by a CR LF. "" when the
// file is missing or the block is not found; a file that ends inside a block
// gives what was read up to its end.
QString LireMessage(const QString& debut, const QString& fin);
// The three-digit code n and the next one: LireMessage("011", "012").
QString LireMessage(int code);

// The same rule on any text source (the file, or bytes in memory).
QString LireMessageDans(QIODevice& source, const QString& debut, const QString& fin);
