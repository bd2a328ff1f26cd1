#pragma once
// The texts a workbook stores once for many cells to show (.xlsx's shared
// strings, .xls's shared string table), in their order. Every cell that
// shows an entry gets the same text, shared, not a copy of it. An entry
// equal to the one before it, and every empty one, is kept as the text
// already held: a table of millions of empty texts costs four bytes an
// entry, not a text's keeping each.
#include <QString>

#include <vector>

namespace controls {

class TSharedTexts {
public:
    TSharedTexts() : texts_(1) {}

    qint64 size() const { return qint64(entries_.size()); }
    void reserve(qint64 count) { entries_.reserve(size_t(count)); }
    void add(QString text)
    {
        if (text.isEmpty()) {
            entries_.push_back(0);
        } else if (texts_.size() > 1 && texts_.back() == text) {
            entries_.push_back(quint32(texts_.size() - 1));
        } else {
            entries_.push_back(quint32(texts_.size()));
            texts_.push_back(std::move(text));
        }
    }
    // The entry's text; `index` lies below size().
    const QString &at(qint64 index) const { return texts_[entries_[size_t(index)]]; }

private:
    std::vector<quint32> entries_; // into texts_
    std::vector<QString> texts_;   // the empty text first
};

} // namespace controls
