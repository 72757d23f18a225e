#pragma once
// Puts the forms behind the services the rules call (the modal service's real dialogs, the
// beep, the assistant manager, the fixture template chooser). The program and the test and
// benchmark programs call it once, after the application object exists.
void InstallFormServices();
