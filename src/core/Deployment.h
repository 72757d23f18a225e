#pragma once
// Values of this installation that are not the league's or the user's: the operator's contact
// details and the like, in "Deployment.ini" beside the program.
#include <QString>

QString DeploymentFile();
QString DeploymentValue(const QString& section, const QString& key, const QString& defaultValue = QString());

// The operator's contact block of the About box, lines separated by CR.
QString OperatorContactBlock();

// The address of a page of the on-line help.
QString HelpPageAddress(const QString& pageId);
