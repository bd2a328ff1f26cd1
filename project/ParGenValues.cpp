/*
 * Holds one text per general-parameter element of a converter type, in the order of that type's
 * element list. Values coming from the file or from the setters are converted into the form the
 * reader stores. Every lookup goes by name through a linear search of that list. The typed getters
 * and setters sit on top of text and setText, so the encoding checks and the refusal of fixed
 * elements apply to all of them. A fixed element keeps the value it got at construction.
 */
#include "project/ParGenValues.h"

#include "platform/IntText.h"

namespace project {

ParGenValues::ParGenValues(int type) : m_type(type), m_elements(&parGenElements(type))
{
    m_values.reserve(m_elements->size());
    // Each element starts at its fixed value when it has one, else at its default. This keeps
    // m_values the same size and order as the elements, so any index from position is valid in
    // both.
    for (const ParGenElement &element : *m_elements)
        m_values.push_back(element.fixedValue.value_or(element.defaultValue));
}

int ParGenValues::position(const QString &name) const
{
    // The first element with the name wins, so a later duplicate is never reached.
    for (std::size_t i = 0; i < m_elements->size(); ++i)
        if ((*m_elements)[i].name == name)
            return static_cast<int>(i);
    return -1;
}

QString ParGenValues::normalized(const ParGenElement &element, const QString &fileText) const
{
    switch (element.encoding) {
    case ParGenEncoding::Text:
        return fileText;
    case ParGenEncoding::Flag:
        // Only exactly "1" counts as ticked; "true", " 1" or "01" all give "0".
        return fileText == u"1" ? QStringLiteral("1") : QStringLiteral("0");
    case ParGenEncoding::Polls:
        // Decoding and encoding again stores the canonical text of the poll mode for this type.
        return encodePolls(m_type, decodePolls(m_type, fileText));
    case ParGenEncoding::Index: {
        // Not a number: the default. A number the pick list does not have: nothing chosen.
        const auto parsed = platform::tryParseInt32(fileText);
        // With 3 items, "2" stays "2", "5" becomes "-1" and "abc" takes the default. A default
        // that is not a number gives 0, which is then range-checked like any value (with no items,
        // it becomes -1).
        const int value = parsed ? *parsed : platform::parseInt32Or(element.defaultValue, 0);
        return QString::number(value >= 0 && value < element.items.size() ? value : -1);
    }
    }
    // Reached only for an encoding value outside the cases above.
    return fileText;
}

QString ParGenValues::text(const QString &name) const
{
    const int i = position(name);
    return i < 0 ? QString() : m_values[i];
}

int ParGenValues::index(const QString &name) const
{
    const int i = position(name);
    if (i < 0 || (*m_elements)[i].encoding != ParGenEncoding::Index)
        return -1;
    // The stored text was normalized when set, so nothing chosen reads back as -1.
    return platform::parseInt32Or(m_values[i], -1);
}

bool ParGenValues::flag(const QString &name) const { return text(name) == u"1"; }

PollMode ParGenValues::polls() const { return decodePolls(m_type, text(QStringLiteral("Meter_Req_Type"))); }

bool ParGenValues::setText(const QString &name, const QString &value)
{
    const int i = position(name);
    if (i < 0 || (*m_elements)[i].fixedValue)
        return false;
    m_values[i] = normalized((*m_elements)[i], value);
    return true;
}

bool ParGenValues::setIndex(const QString &name, int itemIndex)
{
    const int i = position(name);
    if (i < 0 || (*m_elements)[i].encoding != ParGenEncoding::Index)
        return false;
    // setText still refuses an index element that has a fixed value.
    return setText(name, QString::number(itemIndex));
}

bool ParGenValues::setFlag(const QString &name, bool ticked)
{
    const int i = position(name);
    if (i < 0 || (*m_elements)[i].encoding != ParGenEncoding::Flag)
        return false;
    return setText(name, ticked ? QStringLiteral("1") : QStringLiteral("0"));
}

bool ParGenValues::setPolls(PollMode mode)
{
    return setText(QStringLiteral("Meter_Req_Type"), encodePolls(m_type, mode));
}

void ParGenValues::setFromFile(const QString &name, const std::optional<QString> &fileText)
{
    const int i = position(name);
    if (i < 0 || (*m_elements)[i].fixedValue)
        return;
    const ParGenElement &element = (*m_elements)[i];
    // A value missing from the file restores the default as it stands, without normalizing it.
    if (!fileText) {
        m_values[i] = element.defaultValue;
        return;
    }
    m_values[i] = normalized(element, *fileText);
}

} // namespace project
