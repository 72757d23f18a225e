#pragma once
// The program's version, its legal notice, and the texts of the splash window and the About box.
#include <QString>

QString ProgramVersionShort();  // "1.0"
QString ProgramVersionFull();   // "1.0.0"
QString LegalNotice();

// Lines separated by CR.
QString SplashText();
QString AboutText();
