#pragma once
// A save run where the disk refuses it. The test runs again, alone, in a
// child process started by posix_spawn (nothing of ours runs between its
// fork and its exec, so no thread of the test process is copied, and
// ThreadSanitizer follows it), which limits itself before the save: a file
// there cannot grow past one byte, or the folder cannot be written. The
// child runs the save and checks that it reports the failure; the test
// process checks that every file the save met is still whole and nothing
// was left beside it.
//
//   TEST(Saves, ...) {
//       for (const testsupport::RefusedSave &save : table)
//           testsupport::checkRefusedSave(save);
//   }
//
// In the child only the case named in its environment runs; the rest of
// the test's body runs there too, so it does nothing but call this.
#include <QString>

#include <functional>

namespace testsupport {

enum class DiskRefusal {
    // RLIMIT_FSIZE of one byte: a write past it fails with EFBIG, after the
    // first byte went in (SIGXFSZ ignored).
    FileCannotGrow,
    // The folder made read-only for the child's run, and the child's
    // thread that saves without the capability by which root writes there
    // all the same.
    FolderReadOnly,
};

struct RefusedSave {
    const char *name;
    // Writes the files the save will meet into `folder` (an empty folder of
    // its own); each must be there, byte for byte, after the refused save.
    std::function<void(const QString &folder)> prepare;
    // Runs the save over `folder`'s files and returns what it reported: its
    // error's text, or "false" and the like; empty when it reported success.
    std::function<QString(const QString &folder)> save;
};

// Runs `save` under each refusal in a child process (or, in that child, the
// save itself when the child is there for it), with GoogleTest failures
// naming the case and the refusal.
void checkRefusedSave(const RefusedSave &save);

// What a save that raises reported: the exception's text; empty when it
// returned.
QString raised(const std::function<void()> &save);

// True in the child of checkRefusedSave.
bool inRefusedChild();

} // namespace testsupport
