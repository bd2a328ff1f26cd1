#pragma once
// A part of a package as an XML reader takes its bytes: counted, so that
// every so many bytes the load is asked whether it goes on (its deadline,
// its progress watcher), however few tokens those bytes make, and a stretch
// of bytes that yields no token past a bound is refused.
#include "controls/grid/model/core/office/ZipPackage.h"

#include <QIODevice>
#include <QString>

#include <functional>
#include <memory>

namespace controls {

// Most bytes one token, or one element a reader takes in one step, may
// span: far above what a workbook writes for a cell (a cell holds at most
// 32,767 characters), far below what would cost the load its memory.
inline constexpr qint64 kMaxXmlTokenBytes = qint64(16) << 20;

class TXmlPartStream final : public QIODevice {
public:
    // Asked every so many bytes with the bytes of the part unpacked so far;
    // false, with the reason, stops the reading.
    using Watch = std::function<bool(qint64 unpacked, QString &error)>;

    TXmlPartStream(std::unique_ptr<TZipPartDevice> part, QString name, Watch watch);
    bool isSequential() const override { return true; }

    // What is read from here on counts against the bound of one token.
    void tokenStarts() { tokenStart_ = handed_; }
    const TZipPartDevice &part() const { return *part_; }
    // Why the part ended early: the watch's answer, the bound, or the
    // package's caps and damage; empty when it did not.
    QString failure() const { return failure_.isEmpty() ? part_->failure() : failure_; }

protected:
    qint64 readData(char *data, qint64 most) override;
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    std::unique_ptr<TZipPartDevice> part_;
    QString name_;
    Watch watch_;
    qint64 handed_ = 0;
    qint64 tokenStart_ = 0;
    qint64 nextWatch_;
    QString failure_;
};

} // namespace controls
