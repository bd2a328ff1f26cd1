#pragma once
// A part of a package read as XML by Qt's reader while it unpacks, watched
// by its bytes (XmlPartStream.h): the XML reader gathers a token whole
// before it hands it over, so that a text of 250 MB of blanks would be held
// twice over, as UTF-16, before anyone saw it; the bound on a token's bytes
// refuses it first.
#include "controls/grid/model/core/office/XmlPartStream.h"
#include "controls/grid/model/core/office/XmlTokens.h"
#include "controls/grid/model/core/office/ZipPackage.h"

#include <QString>
#include <QXmlStreamReader>

#include <memory>

namespace controls {

class TXmlPart final : public TXmlTokens {
public:
    using Watch = TXmlPartStream::Watch;

    // None, with the reason, for a part the package does not hold or cannot
    // open.
    static std::unique_ptr<TXmlPart> open(TZipReader &zip, const QString &name, QString &error, Watch watch = {});
    ~TXmlPart() override;
    TXmlPart(const TXmlPart &) = delete;
    TXmlPart &operator=(const TXmlPart &) = delete;

    QXmlStreamReader &xml() { return xml_; }
    // The next token, as nextXmlToken gives it; what it reads from here on
    // counts against the bound of one token.
    bool next(int &depth) override;
    bool isStartElement() const override;
    bool isEndElement() const override;
    bool isCharacters() const override;
    QStringView name() const override;
    QStringView attribute(QLatin1StringView qualifiedName) const override;
    bool hasAttribute(QLatin1StringView qualifiedName) const override;
    QStringView text() const override;
    bool hasError() const override;
    QString errorString() const override;
    // The size the package claims for the part (a hint), and how much of it
    // has unpacked.
    qint64 claimedSize() const override;
    qint64 unpacked() const override;
    QString failure() const override;

private:
    explicit TXmlPart(std::unique_ptr<TXmlPartStream> stream);
    std::unique_ptr<TXmlPartStream> stream_;
    QXmlStreamReader xml_;
};

} // namespace controls
