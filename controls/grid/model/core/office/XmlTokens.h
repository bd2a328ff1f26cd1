#pragma once
// The tokens of a package's XML part as the sheet readers walk them: start
// and end elements by their local names, their attributes by qualified name,
// and character data. Two readers give them: Qt's (TXmlPart), which reads
// every part, and expat's (TExpatXmlPart), many times faster on the long
// parts of a sheet, which hands over only what it is sure Qt's reader would
// hand over the same and says so where it is not: the part is then read
// again by Qt's reader, which has the last word on every part.
#include <QLatin1StringView>
#include <QString>
#include <QStringView>

namespace controls {

class TXmlTokens {
public:
    virtual ~TXmlTokens() = default;

    // The next token; false at the end of the part, on an error, and where
    // the reader stops unsure. Depth counts the open elements; the names,
    // attributes and texts of a token last until the next one.
    virtual bool next(int &depth) = 0;
    virtual bool isStartElement() const = 0;
    virtual bool isEndElement() const = 0;
    virtual bool isCharacters() const = 0;
    // The element's name without its prefix.
    virtual QStringView name() const = 0;
    // The start element's attribute of that qualified name; empty when it
    // has none.
    virtual QStringView attribute(QLatin1StringView qualifiedName) const = 0;
    virtual bool hasAttribute(QLatin1StringView qualifiedName) const = 0;
    virtual QStringView text() const = 0;

    // The XML's own error, and its text.
    virtual bool hasError() const = 0;
    virtual QString errorString() const = 0;
    // Why the part ended early: the watch's answer, the bound on a token,
    // or the package's caps and damage; empty when it did not.
    virtual QString failure() const = 0;
    // The reader stopped short of a part whose answer it cannot vouch for:
    // what it handed over must be read again by Qt's reader.
    virtual bool unsure() const { return false; }
    // The size the package claims for the part (a hint), and the bytes of
    // it unpacked so far.
    virtual qint64 claimedSize() const = 0;
    virtual qint64 unpacked() const = 0;
};

} // namespace controls
