#pragma once
// A part of a package read as XML while it unpacks, watched by its bytes:
// every so many bytes the load is asked whether it goes on (its deadline,
// its progress watcher), however few tokens those bytes make, and a stretch
// of bytes that yields no token past a bound is refused, since the XML
// reader gathers a token whole before it hands it over: a text of 250 MB of
// blanks would be held twice over, as UTF-16, before anyone saw it.
#include "controls/grid/model/core/office/ZipPackage.h"

#include <QString>
#include <QXmlStreamReader>

#include <functional>
#include <memory>

namespace controls {

// Most bytes one token, or one element a reader takes in one step, may
// span: far above what a workbook writes for a cell (a cell holds at most
// 32,767 characters), far below what would cost the load its memory.
inline constexpr qint64 kMaxXmlTokenBytes = qint64(16) << 20;

class TXmlPart {
public:
    // Asked every so many bytes with the bytes of the part unpacked so far;
    // false, with the reason, stops the reading.
    using Watch = std::function<bool(qint64 unpacked, QString &error)>;

    // None, with the reason, for a part the package does not hold or cannot
    // open.
    static std::unique_ptr<TXmlPart> open(TZipReader &zip, const QString &name, QString &error, Watch watch = {});
    ~TXmlPart();
    TXmlPart(const TXmlPart &) = delete;
    TXmlPart &operator=(const TXmlPart &) = delete;

    QXmlStreamReader &xml() { return xml_; }
    // The next token, as nextXmlToken gives it; what it reads from here on
    // counts against the bound of one token.
    bool next(int &depth);
    // The size the package claims for the part (a hint), and how much of it
    // has unpacked.
    qint64 claimedSize() const;
    qint64 unpacked() const;
    // Why the part ended early: the watch's answer, the bound, or the
    // package's caps and damage; empty when it did not. The XML's own errors
    // are the reader's.
    QString failure() const;

private:
    class Stream;
    explicit TXmlPart(std::unique_ptr<Stream> stream);
    std::unique_ptr<Stream> stream_;
    QXmlStreamReader xml_;
};

} // namespace controls
