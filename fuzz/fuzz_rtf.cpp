// Feeds arbitrary bytes to our RTF reader: groups never closed or closed
// too often, control words of any length and value, broken escapes, tables
// and pictures cut anywhere. Whatever it reads is written again, must be
// 7-bit, and must read back to the same text and write out the same.
#include "platform/DocumentRtf.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QTextDocument>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int n = *argc;
    static QGuiApplication application(n, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray rtf(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    QTextDocument lu;
    LireRtf(rtf, lu);

    const QByteArray ecrit = EcrireRtf(lu);
    for (char c : ecrit)
        if (static_cast<unsigned char>(c) >= 0x80)
            __builtin_trap();

    QTextDocument relu;
    LireRtf(ecrit, relu);
    if (relu.toRawText() != lu.toRawText())
        __builtin_trap();
    if (EcrireRtf(relu) != ecrit)
        __builtin_trap();
    return 0;
}
