/*
 * Runs a dialog modally, or hands it to an installed hook instead, so a test can answer it without
 * showing it.
 */
#include "platform/ui/ModalDialog.h"

#include <QDialog>

namespace platform {
namespace {
ModalHook &modalHookSlot()
{
    static ModalHook hook;
    return hook;
}
} // namespace

int execModal(QDialog &dialog)
{
    if (const auto &hook = modalHookSlot())
        return hook(dialog);
    return dialog.exec();
}

ModalHook setModalHook(ModalHook hook)
{
    ModalHook previous = std::move(modalHookSlot());
    modalHookSlot() = std::move(hook);
    return previous;
}

} // namespace platform
