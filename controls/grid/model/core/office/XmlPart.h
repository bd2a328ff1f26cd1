#pragma once
// A part of a package read as XML by Qt's reader while it unpacks, watched
// by its bytes (XmlPartStream.h): the XML reader gathers a token whole
// before it hands it over, so that a text of 250 MB of blanks would be held
// twice over, as UTF-16, before anyone saw it; the bound on a token's bytes
// refuses it first.
#include "controls/grid/model/core/office/XmlPartStream.h"
#include "controls/grid/model/core/office/ZipPackage.h"

#include <QLatin1StringView>
#include <QString>
#include <QStringView>
#include <QXmlStreamReader>

#include <memory>

namespace controls {

class TXmlPart final {
public:
    using Watch = TXmlPartStream::Watch;

    // None, with the reason, for a part the package does not hold or cannot
    // open.
    static std::unique_ptr<TXmlPart> open(TZipReader &zip, const QString &name, QString &error, Watch watch = {});
    ~TXmlPart();
    TXmlPart(const TXmlPart &) = delete;
    TXmlPart &operator=(const TXmlPart &) = delete;

    QXmlStreamReader &xml() { return xml_; }
    // The next token, as nextXmlToken gives it; false at the end of the
    // part and on an error. What it reads from here on counts against the
    // bound of one token. Depth counts the open elements; the names,
    // attributes and texts of a token last until the next one.
    bool next(int &depth);
    bool isStartElement() const { return xml_.isStartElement(); }
    bool isEndElement() const { return xml_.isEndElement(); }
    bool isCharacters() const { return xml_.isCharacters(); }
    // The element's name without its prefix.
    QStringView name() const { return xml_.name(); }
    // The start element's attribute of that qualified name; empty when it
    // has none.
    QStringView attribute(QLatin1StringView qualifiedName) const;
    bool hasAttribute(QLatin1StringView qualifiedName) const;
    QStringView text() const { return xml_.text(); }
    // The XML's own error (also the bound on nesting and a document type,
    // which are refused), and its text.
    bool hasError() const { return xml_.hasError(); }
    QString errorString() const { return xml_.errorString(); }
    // The size the package claims for the part (a hint), and how much of it
    // has unpacked.
    qint64 claimedSize() const;
    qint64 unpacked() const;
    // Why the part ended early: the watch's answer, the bound on a token,
    // or the package's caps and damage; empty when it did not.
    QString failure() const;

private:
    explicit TXmlPart(std::unique_ptr<TXmlPartStream> stream);
    std::unique_ptr<TXmlPartStream> stream_;
    QXmlStreamReader xml_;
};

} // namespace controls
