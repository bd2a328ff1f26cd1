#include "controls/grid/model/core/office/ExpatXmlPart.h"

#include "controls/grid/model/core/office/OfficeXml.h"

#include <algorithm>
#include <cstring>

namespace controls {

namespace {

// What one read hands expat: what Qt's reader takes from a device at once,
// so that the watch is asked after the same bytes either way.
constexpr qint64 kReadBytes = 8192;
// A stretch of bytes without markup this near the bound on one token may
// or may not pass Qt's reading, which counts what it has taken in reads of
// its own: Qt's reader decides.
constexpr qint64 kNearTheBound = qint64(256) << 10;
// More distinct names than any sheet part uses.
constexpr std::size_t kMostNames = 4096;
// Between a namespace and the local name of a name expat hands over: a
// control character, which no XML 1.0 name or namespace holds.
constexpr char kNamespaceEnd = '\x1f';

TExpatXmlPart &partOf(void *self) { return *static_cast<TExpatXmlPart *>(self); }

} // namespace

std::unique_ptr<TExpatXmlPart> TExpatXmlPart::open(TZipReader &zip, const QString &name, QString &error,
                                                   TXmlPartStream::Watch watch)
{
    QString unusable;
    const TExpatLibrary *expat = expatLibrary(unusable);
    if (!expat)
        return nullptr;
    std::unique_ptr<TZipPartDevice> part = zip.partDevice(name, error);
    if (!part)
        return nullptr;
    return std::unique_ptr<TExpatXmlPart>(
        new TExpatXmlPart(*expat, std::make_unique<TXmlPartStream>(std::move(part), name, std::move(watch))));
}

TExpatXmlPart::TExpatXmlPart(const TExpatLibrary &expat, std::unique_ptr<TXmlPartStream> stream)
    : expat_(expat), stream_(std::move(stream)), parser_(expat.ParserCreateNS(nullptr, kNamespaceEnd))
{
    if (!parser_) {
        unsure_ = true;
        return;
    }
    expat_.SetUserData(parser_, this);
    expat_.SetElementHandler(parser_, &onStart, &onEnd);
    expat_.SetCharacterDataHandler(parser_, &onText);
    expat_.SetCommentHandler(parser_, &onComment);
    expat_.SetProcessingInstructionHandler(parser_, &onMarkup);
    expat_.SetCdataSectionHandler(parser_, &onCdata, &onCdata);
    expat_.SetXmlDeclHandler(parser_, &onDeclaration);
    expat_.SetStartDoctypeDeclHandler(parser_, &onDoctype);
}

TExpatXmlPart::~TExpatXmlPart()
{
    if (parser_)
        expat_.ParserFree(parser_);
}

bool TExpatXmlPart::next(int &depth)
{
    while (taken_ >= tokens_.size()) {
        if (unsure_ || ended_)
            return false;
        tokens_.clear();
        attributes_.clear();
        // Its room is kept for the next pieces.
        texts_.resize(0);
        taken_ = 0;
        if (!parseMore() && tokens_.empty())
            return false;
    }
    if (unsure_)
        return false;
    const Token &token = tokens_[taken_++];
    if (token.kind == Kind::Start && ++depth > kOfficeXmlMaxDepth) {
        // Qt's reading raises its error here.
        unsure_ = true;
        return false;
    }
    if (token.kind == Kind::End)
        --depth;
    return true;
}

bool TExpatXmlPart::parseMore()
{
    char bytes[kReadBytes];
    // The bound on one token is kept here, by the markup's places.
    stream_->tokenStarts();
    const qint64 got = stream_->read(bytes, kReadBytes);
    if (got <= 0) {
        // The end of the part, or its failure, which the walk reports.
        if (stream_->failure().isEmpty() && expat_.Parse(parser_, nullptr, 0, 1) != XML_STATUS_OK)
            giveUp();
        ended_ = true;
        return false;
    }
    if (first_ && got >= 2
        && ((uchar(bytes[0]) == 0xFE && uchar(bytes[1]) == 0xFF)
            || (uchar(bytes[0]) == 0xFF && uchar(bytes[1]) == 0xFE))) {
        // UTF-16: Qt's reader decodes it its own way.
        giveUp();
        return false;
    }
    first_ = false;
    read_ += got;
    if (expat_.Parse(parser_, bytes, int(got), 0) != XML_STATUS_OK)
        giveUp();
    if (read_ - lastMarkup_ > kMaxXmlTokenBytes - kNearTheBound)
        giveUp();
    return !unsure_;
}

void TExpatXmlPart::giveUp()
{
    if (!unsure_ && parser_ && !ended_)
        expat_.StopParser(parser_, XML_FALSE);
    unsure_ = true;
    ended_ = true;
}

void TExpatXmlPart::markup()
{
    const qint64 at = expat_.GetCurrentByteIndex(parser_);
    if (at - lastMarkup_ > kMaxXmlTokenBytes - kNearTheBound)
        giveUp();
    lastMarkup_ = at;
}

int TExpatXmlPart::nameIndex(const char *name)
{
    const QByteArray key = QByteArray::fromRawData(name, qsizetype(std::strlen(name)));
    if (const auto found = nameIndexes_.constFind(key); found != nameIndexes_.cend())
        return found.value();
    if (names_.size() >= kMostNames) {
        giveUp();
        return -1;
    }
    names_.push_back(QString::fromUtf8(key));
    nameIndexes_.insert(QByteArray(name), int(names_.size() - 1));
    return int(names_.size() - 1);
}

TExpatXmlPart::Span TExpatXmlPart::keep(const char *utf8, int size)
{
    // expat hands over whole characters: each piece decodes on its own.
    const qsizetype at = texts_.size();
    const qsizetype most = at + utf8_.requiredSpace(size);
    if (most > texts_.capacity())
        texts_.reserve(std::max(most, 2 * texts_.capacity()));
    texts_.resize(most);
    QChar *const end = utf8_.appendToBuffer(texts_.data() + at, QByteArrayView(utf8, size));
    texts_.resize(end - texts_.constData());
    return {at, texts_.size() - at};
}

QStringView TExpatXmlPart::name() const
{
    const Token &token = current();
    if (token.name < 0)
        return {};
    const QString &name = names_[std::size_t(token.name)];
    // An element in a namespace goes by its local name.
    const qsizetype end = name.lastIndexOf(QChar(kNamespaceEnd));
    return QStringView(name).sliced(end + 1);
}

QStringView TExpatXmlPart::attribute(QLatin1StringView qualifiedName) const
{
    const Token &token = current();
    for (std::size_t i = token.firstAttribute; i < token.firstAttribute + token.attributes; ++i) {
        const Attribute &a = attributes_[i];
        if (names_[std::size_t(a.name)] == qualifiedName)
            return QStringView(texts_).sliced(a.value.at, a.value.size);
    }
    return {};
}

bool TExpatXmlPart::hasAttribute(QLatin1StringView qualifiedName) const
{
    const Token &token = current();
    for (std::size_t i = token.firstAttribute; i < token.firstAttribute + token.attributes; ++i)
        if (names_[std::size_t(attributes_[i].name)] == qualifiedName)
            return true;
    return false;
}

QStringView TExpatXmlPart::text() const
{
    const Token &token = current();
    return QStringView(texts_).sliced(token.text.at, token.text.size);
}

void TExpatXmlPart::onStart(void *self, const char *name, const char **attributes)
{
    TExpatXmlPart &part = partOf(self);
    part.markup();
    Token token;
    token.kind = Kind::Start;
    token.name = part.nameIndex(name);
    token.firstAttribute = part.attributes_.size();
    for (const char **a = attributes; a[0] && !part.unsure_; a += 2) {
        const int attributeName = part.nameIndex(a[0]);
        part.attributes_.push_back({attributeName, part.keep(a[1], int(std::strlen(a[1])))});
    }
    token.attributes = part.attributes_.size() - token.firstAttribute;
    part.tokens_.push_back(token);
}

void TExpatXmlPart::onEnd(void *self, const char *name)
{
    TExpatXmlPart &part = partOf(self);
    part.markup();
    Token token;
    token.kind = Kind::End;
    token.name = part.nameIndex(name);
    part.tokens_.push_back(token);
}

void TExpatXmlPart::onText(void *self, const char *text, int size)
{
    TExpatXmlPart &part = partOf(self);
    const Span kept = part.keep(text, size);
    // expat hands a text over in pieces; one token holds them all.
    if (!part.tokens_.empty()) {
        Token &last = part.tokens_.back();
        if (last.kind == Kind::Text && last.text.at + last.text.size == kept.at) {
            last.text.size += kept.size;
            return;
        }
    }
    Token token;
    token.kind = Kind::Text;
    token.text = kept;
    part.tokens_.push_back(token);
}

void TExpatXmlPart::onMarkup(void *self, const char *, const char *) { partOf(self).markup(); }

void TExpatXmlPart::onComment(void *self, const char *) { partOf(self).markup(); }

void TExpatXmlPart::onCdata(void *self) { partOf(self).markup(); }

void TExpatXmlPart::onDeclaration(void *self, const char *version, const char *encoding, int)
{
    TExpatXmlPart &part = partOf(self);
    part.markup();
    if (!version || std::strcmp(version, "1.0") != 0 || (encoding && qstricmp(encoding, "UTF-8") != 0))
        part.giveUp();
}

void TExpatXmlPart::onDoctype(void *self, const char *, const char *, const char *, int)
{
    // Qt's reading refuses a document type.
    partOf(self).giveUp();
}

} // namespace controls
