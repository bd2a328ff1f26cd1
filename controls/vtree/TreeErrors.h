/*
 * Declares the tree's exception type, its numbered error codes and the assertion machinery that
 * the rest of the tree calls. A failure is raised in one of two ways. RaiseTreeError takes its
 * message from the code. LT_ASSERT and LT_ASSERT_TEXT test a condition and, when it fails, hand a
 * message, the unit "LazyTrees" and the source line to failAssertion. Both raising functions are
 * declared noreturn, so code after a failed check never runs.
 */
#pragma once
// The tree's failures. Misuse by the caller fails an assertion that stays
// active in release builds and stops the operation before anything changes;
// the tree's own failures raise ELazyTreeError with a help context.
#include "platform/AssertionFailed.h"
#include "platform/Error.h"

#include <QString>

namespace vtree {

class ELazyTreeError : public platform::Error {
public:
    // The help context is a plain int: TreeErrorCode values convert to it implicitly, and any
    // other number may be passed too.
    ELazyTreeError(const QString &message, int helpContext) : platform::Error(message), m_helpContext(helpContext) {}
    int HelpContext() const { return m_helpContext; }

private:
    int m_helpContext;
};

// The codes, each with its fixed message.
enum TreeErrorCode : int {
    // The values run without gaps from 2001 to 2007, and treeErrorMessage has a case for each. A
    // new code needs its own case there, or its message comes out empty.
    errMoveToOwnChild = 2001,
    errStreamFormat = 2002,
    errStreamVersion = 2003,
    errStreamTooShort = 2004,
    errAnchorChunkMissing = 2005,
    errDataAfterNodeEnd = 2006,
    errClipboardFailed = 2007,
};

QString treeErrorMessage(TreeErrorCode code);
// Never returns: it always throws ELazyTreeError, whose help context is the code.
[[noreturn]] void RaiseTreeError(TreeErrorCode code);

// Source units named in assertion texts.
inline constexpr const char *unitLazyTrees = "LazyTrees";
// LT_ASSERT and LT_ASSERT_TEXT always pass unitLazyTrees; these two names reach an assertion only
// through direct calls to failAssertion.
inline constexpr const char *unitWorkerThread = "LazyTrees.WorkerThread";
inline constexpr const char *unitUtils = "LazyTrees.Utils";

// Called by both assertion macros with the line of the macro's use site, so the text names the
// unit and the line of the check.
[[noreturn]] void failAssertion(const QString &message, const char *unit, int line);

// The messages of the tree's assertions.
namespace assertions {
// These are narrow literals for LT_ASSERT, which converts each one with QString::fromUtf8 only
// when its check fails.
inline constexpr const char *nodeNil = "Node must not be nil.";
// nodeNil and nodeNilSelection, like invalidParameter and invalidParameterNoStop, differ only in
// their final punctuation. Each keeps its exact text, so a caller picks one by the text it must
// show.
inline constexpr const char *nodeNilSelection = "Node must not be nil!";
inline constexpr const char *nodeIsRoot = "Node must not be the hidden root node.";
inline constexpr const char *nodeNilOrRoot = "Node must neither be nil nor the root node.";
inline constexpr const char *nodesNil = "Nodes must never be nil.";
inline constexpr const char *bothNodesAssigned = "Both nodes must be Assigned.";
inline constexpr const char *endNodeNil = "EndNode must not be nil!";
inline constexpr const char *invalidParameter = "Invalid parameter.";
inline constexpr const char *invalidParameterNoStop = "Invalid parameter";
inline constexpr const char *invalidParameters = "Invalid parameters.";
inline constexpr const char *nodeDataSizeNotInitialized = "NodeDataSize not initialized.";
// Begins with a colon and a space, so it reads as the end of a sentence whose start is put in
// front of it.
inline constexpr const char *notEnoughUserData =
    ": Cannot set initial user data because there is not enough user data space allocated.";
inline constexpr const char *internalDataAfterNodes =
    "Internal data allocation must be done before any node is created.";
// Each message states the rule its check enforces; the caller's condition decides when it fires.
inline constexpr const char *deleteWhileIterating = "Deleting nodes during tree iteration leads to invalid pointers.";
inline constexpr const char *sourceNotInTree = "The source tree must contain the source node.";
inline constexpr const char *rootFromStream = "The root node cannot be loaded from stream.";
inline constexpr const char *endOperationWithoutBegin =
    "EndOperation must not be called when no operation in progress.";
inline constexpr const char *treeNil = "Tree must not be nil.";
inline constexpr const char *invalidEditColumn = "Column must be a valid column index (-1 if no header is shown).";
inline constexpr const char *pendingAndDirectClearance = "Pending and direct clearance are mutual exclusive!";
inline constexpr const char *selectionCountMismatch = "Selection count does not match the nodes added.";
inline constexpr const char *invalidPanningImage = "Invalid wheel panning image.";
inline constexpr const char *blendBitmapDepth = "Alpha blending error: bitmap must use 32 bpp.";
inline constexpr const char *blendNoBitmap = "Alpha blending DC error: no bitmap available.";
// Built around the tree's class name or a resource name.
QString uiThreadOnly(const QString &className);
// These return QString, so they go with LT_ASSERT_TEXT, which passes the text as it is; LT_ASSERT
// expects a narrow string to convert.
QString removeFromSelectionThread(const QString &className);
QString internalImageMissing(const QString &name);
} // namespace assertions

} // namespace vtree

// Checks a precondition of the tree, in release builds too.
#define LT_ASSERT(condition, message)                                                                                  \
    do {                                                                                                               \
        if (!(condition))                                                                                              \
            ::vtree::failAssertion(QString::fromUtf8(message), ::vtree::unitLazyTrees, __LINE__);                      \
    } while (false)
// The text expression is evaluated only when the condition fails, so building a QString here costs
// nothing on the passing path.
#define LT_ASSERT_TEXT(condition, text)                                                                                \
    do {                                                                                                               \
        if (!(condition))                                                                                              \
            ::vtree::failAssertion((text), ::vtree::unitLazyTrees, __LINE__);                                          \
    } while (false)
