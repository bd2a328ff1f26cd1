/*
 * Turns the tree's error codes into translated messages and exceptions, and builds the assertion
 * texts that need a name put into them. RaiseTreeError pairs treeErrorMessage's text with the
 * code, which becomes the help context of ELazyTreeError. failAssertion is the single exit of the
 * LT_ASSERT macros and throws platform::EAssertionFailed with the message, the unit name and the
 * line.
 */
#include "controls/vtree/TreeErrors.h"

#include <QCoreApplication>

namespace vtree {

// The texts are the program's resource strings: a translator installed for
// the "LazyTrees" context replaces them, as the desktop's resource strings
// are replaced in a localised program.
QString treeErrorMessage(TreeErrorCode code)
{
    // A code with no case leaves text null, and the result is then an empty string rather than a
    // translate call.
    const char *text = nullptr;
    switch (code) {
    case errMoveToOwnChild:
        // QT_TRANSLATE_NOOP only marks the literal for extraction and yields it unchanged; the
        // lookup happens once, at the return.
        text = QT_TRANSLATE_NOOP("LazyTrees", "Target node cannot be a child node of the node to be moved.");
        break;
    case errStreamFormat:
        text = QT_TRANSLATE_NOOP("LazyTrees", "Unable to load tree structure, the format is wrong.");
        break;
    case errStreamVersion:
        text = QT_TRANSLATE_NOOP("LazyTrees", "Unable to load tree structure, the version is unknown.");
        break;
    case errStreamTooShort:
        text = QT_TRANSLATE_NOOP("LazyTrees", "Unable to load tree structure, not enough data available.");
        break;
    case errAnchorChunkMissing:
        text = QT_TRANSLATE_NOOP("LazyTrees", "Stream data corrupt. A node's anchor chunk is missing.");
        break;
    case errDataAfterNodeEnd:
        text = QT_TRANSLATE_NOOP("LazyTrees", "Stream data corrupt. Unexpected data after node's end position.");
        break;
    case errClipboardFailed:
        text = QT_TRANSLATE_NOOP("LazyTrees", "Clipboard operation failed.");
        break;
    }
    // The context passed here must match the one in the markers above, or installed translations
    // are not found.
    return text ? QCoreApplication::translate("LazyTrees", text) : QString();
}

// The code doubles as the help context, so a handler catching a short stream reads 2004 from
// HelpContext().
void RaiseTreeError(TreeErrorCode code) { throw ELazyTreeError(treeErrorMessage(code), code); }

void failAssertion(const QString &message, const char *unit, int line)
{
    // The unit names are narrow literals, converted from UTF-8 for the exception.
    throw platform::EAssertionFailed(message, QString::fromUtf8(unit), line);
}

namespace assertions {

QString uiThreadOnly(const QString &className)
{
    return QStringLiteral("UI controls like ") + className
           + QStringLiteral(" should only be manipulated through the main thread.");
}

QString removeFromSelectionThread(const QString &className)
{
    return className + QStringLiteral(".RemoveFromSelection() must only be called from UI thread.");
}

QString internalImageMissing(const QString &name)
{
    return QStringLiteral("Internal image \"") + name + QStringLiteral("\" is missing or corrupt.");
}

} // namespace assertions

} // namespace vtree
