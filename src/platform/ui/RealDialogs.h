#pragma once
// The real message boxes, input boxes, file dialogs and modal forms behind the modal service.
class QWidget;

namespace platform {
// Makes the real dialogs the modal service's default.
void InstallRealDialogs();
// The window that owns the dialogs (the main window once it exists).
void SetDialogParent(QWidget* parent);
// The height a dialog may take on the screen it is shown on, title bar and frame left out: one
// no taller keeps its buttons on the screen.
int DialogRoomOnScreen(const QWidget* dialog);
} // namespace platform
