// Feeds arbitrary bytes to the language file's reader. Nothing may crash or
// hang, and reading the file a few bytes at a time must set the same texts as
// decoding it whole.
#include "app/Language.h"

#include <QByteArray>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    app::LanguageTable whole;
    whole.applyLngText(app::decodeLngBytes(bytes));
    for (const qsizetype piece : {qsizetype(3), qsizetype(16), app::LanguageTable::LngChunkBytes}) {
        app::LanguageTable pieces;
        pieces.applyLngBytes(bytes, piece);
        if (pieces.texts() != whole.texts())
            std::abort();
    }
    return 0;
}
