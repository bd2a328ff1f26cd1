/*
 * Reads ParGen.xml values for the compile. required() turns a missing element or non-integer text
 * into a CompileFailure whose message tells the user what to do. integer() and textIs() let
 * optional settings be absent without an error. requiredQuad builds a four-byte field from four
 * numbered required elements.
 */
#include "compiler/ParGenReader.h"

#include "compiler/CompileError.h"
#include "platform/IntText.h"
#include "platform/QuotedValue.h"

namespace compiler {

std::int32_t ParGenReader::required(const QString &name) const
{
    const std::optional<QString> element = m_texts.text(name);
    if (!element)
        throw CompileFailure(CompileErrorKind::MissingElement,
                             QStringLiteral("Compile error: ParGen.xml has no element \"%1\". "
                                            "Open the general parameters and save them again.")
                                 .arg(name));
    const QString &text = *element;
    const auto value = platform::tryParseInt32(text);
    if (!value)
        throw CompileFailure(CompileErrorKind::MalformedElement,
                             QStringLiteral("Compile error: the element \"%1\" of ParGen.xml holds \"%2\", "
                                            "which is not an integer.")
                                 .arg(name, platform::quotedValue(text)));
    // The value is checked to be an integer, not to lie in any range; callers cast it to their
    // field width.
    return *value;
}

std::optional<std::int32_t> ParGenReader::integer(const QString &name) const { return m_texts.integer(name); }

// A missing element gives an empty optional, which never compares equal to any text.
bool ParGenReader::textIs(const QString &name, const QString &text) const { return m_texts.text(name) == text; }

Quad ParGenReader::requiredQuad(const QString &prefix) const
{
    Quad bytes{};
    for (int i = 0; i < 4; ++i)
        bytes[i] = static_cast<std::uint8_t>(required(prefix + QString::number(i + 1)));
    return bytes;
}

} // namespace compiler
