#pragma once
// The base of the checkers a string grid can be given to correct cell texts
// or mark errors in them. The grid calls StartCheck and StopCheck around a
// range, and takes what Correct and MarkError return as the cell's text; a
// cell is correct when the text comes back unchanged. This base checks
// nothing. A grid watches the checker it is given, which stays its
// creator's: one deleted first leaves the grid checking nothing.
#include <QObject>
#include <QString>

namespace controls {

class TExStringGridCheck : public QObject {
public:
    explicit TExStringGridCheck(QObject *parent = nullptr) : QObject(parent) {}

    virtual QString MarkError(int ACol, int ARow, const QString &s) { return s; }
    virtual QString Correct(int ACol, int ARow, const QString &s) { return s; }
    virtual void StartCheck() {}
    virtual void StopCheck() {}

    // A newly edited text goes through Correct, and then through MarkError.
    bool AutoCorrect() const { return FAutoCorrect; }
    void setAutoCorrect(bool value) { FAutoCorrect = value; }
    bool AutoMarkError() const { return FAutoMarkError; }
    void setAutoMarkError(bool value) { FAutoMarkError = value; }
    // The cursor visits each cell of a checked range and comes back.
    bool GotoCell() const { return FGotoCell; }
    void setGotoCell(bool value) { FGotoCell = value; }
    // A checked range goes through Correct, and through MarkError.
    bool UseCorrect() const { return FUseCorrect; }
    void setUseCorrect(bool value) { FUseCorrect = value; }
    bool UseMarkError() const { return FUseMarkError; }
    void setUseMarkError(bool value) { FUseMarkError = value; }

private:
    bool FGotoCell = false;
    bool FAutoCorrect = false;
    bool FAutoMarkError = false;
    bool FUseCorrect = false;
    bool FUseMarkError = false;
};

} // namespace controls
