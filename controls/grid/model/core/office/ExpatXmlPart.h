#pragma once
// A part of a package read as XML by expat while it unpacks, watched by its
// bytes as Qt's reading is (XmlPartStream.h). expat takes a sheet's text at
// the speed of a memory copy, where Qt's reader spends tens of nanoseconds a
// character: a cell of a few million blanks loads in milliseconds.
//
// It hands over the tokens of well-formed UTF-8 XML 1.0 within the bounds
// Qt's reading keeps, which both readers give alike; anything else (an
// error of the XML, a document type, another encoding, nesting or a piece
// of text near the bounds, more distinct names than a sheet has) stops it
// unsure, and the part is read again by Qt's reader (XmlTokens.h).
#include "controls/grid/model/core/office/ExpatLibrary.h"
#include "controls/grid/model/core/office/XmlPartStream.h"
#include "controls/grid/model/core/office/XmlTokens.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringDecoder>

#include <memory>
#include <vector>

namespace controls {

class TExpatXmlPart final : public TXmlTokens {
public:
    // None when expat cannot be loaded (error stays empty: Qt's reader
    // serves), or, with the reason, for a part the package does not hold.
    static std::unique_ptr<TExpatXmlPart> open(TZipReader &zip, const QString &name, QString &error,
                                               TXmlPartStream::Watch watch = {});
    ~TExpatXmlPart() override;
    TExpatXmlPart(const TExpatXmlPart &) = delete;
    TExpatXmlPart &operator=(const TExpatXmlPart &) = delete;

    bool next(int &depth) override;
    bool isStartElement() const override { return current().kind == Kind::Start; }
    bool isEndElement() const override { return current().kind == Kind::End; }
    bool isCharacters() const override { return current().kind == Kind::Text; }
    QStringView name() const override;
    QStringView attribute(QLatin1StringView qualifiedName) const override;
    bool hasAttribute(QLatin1StringView qualifiedName) const override;
    QStringView text() const override;
    bool hasError() const override { return false; }
    QString errorString() const override { return {}; }
    QString failure() const override { return stream_->failure(); }
    bool unsure() const override { return unsure_; }
    qint64 claimedSize() const override { return stream_->part().claimedSize(); }
    qint64 unpacked() const override { return stream_->part().unpacked(); }
    // The package's part, whose reading the package counts: read again, it
    // is counted again.
    const TZipPartDevice &part() const { return stream_->part(); }

private:
    enum class Kind { None, Start, End, Text };
    // A piece of texts_.
    struct Span {
        qsizetype at = 0;
        qsizetype size = 0;
    };
    struct Attribute {
        int name; // in names_
        Span value;
    };
    struct Token {
        Kind kind = Kind::None;
        int name = -1; // in names_
        Span text;
        std::size_t firstAttribute = 0;
        std::size_t attributes = 0;
    };

    TExpatXmlPart(const TExpatLibrary &expat, std::unique_ptr<TXmlPartStream> stream);
    const Token &current() const { return tokens_[taken_ - 1]; }
    // Parses the next bytes of the part into tokens; false at its end.
    bool parseMore();
    // Stops the reading unsure of the rest.
    void giveUp();
    // Where markup starts: the stretch since the last markup must stay
    // clear of the bound on one token of Qt's reading.
    void markup();
    int nameIndex(const char *name);
    Span keep(const char *utf8, int size);

    static void onStart(void *self, const char *name, const char **attributes);
    static void onEnd(void *self, const char *name);
    static void onText(void *self, const char *text, int size);
    static void onMarkup(void *self, const char *, const char *);
    static void onComment(void *self, const char *);
    static void onCdata(void *self);
    static void onDeclaration(void *self, const char *version, const char *encoding, int standalone);
    static void onDoctype(void *self, const char *, const char *, const char *, int);

    const TExpatLibrary &expat_;
    std::unique_ptr<TXmlPartStream> stream_;
    XML_Parser parser_ = nullptr;
    std::vector<Token> tokens_;
    std::size_t taken_ = 0;
    std::vector<Attribute> attributes_;
    QString texts_;
    QStringDecoder utf8_{QStringConverter::Utf8, QStringConverter::Flag::Stateless};
    // The local names of elements and the qualified names of attributes,
    // each kept once.
    std::vector<QString> names_;
    QHash<QByteArray, int> nameIndexes_;
    qint64 read_ = 0;
    qint64 lastMarkup_ = 0;
    bool first_ = true;
    bool ended_ = false;
    bool unsure_ = false;
};

} // namespace controls
