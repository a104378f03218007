// Feeds arbitrary bytes to the reader of messages.txt: markers anywhere,
// broken line ends, NUL bytes, blocks without end.
#include "core/Messages.h"

#include <QBuffer>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    // The first byte chooses the block; the rest is the file.
    const int code = data[0] % 50;
    QBuffer source;
    source.setData(reinterpret_cast<const char*>(data + 1), static_cast<qsizetype>(size - 1));
    source.open(QIODevice::ReadOnly);
    const QString texte = LireMessageDans(source, QStringLiteral("%1").arg(code, 3, 10, QChar(u'0')),
                                          QStringLiteral("%1").arg(code + 1, 3, 10, QChar(u'0')));
    // The text never holds more characters than the file has bytes.
    if (texte.size() > static_cast<qsizetype>(size) * 2)
        __builtin_trap();
    return 0;
}
