#pragma once
// Named teams kept per club in "Template.Ini" in the program folder: one section per team name,
// one key per template, the team string as its value.
#include <QString>
#include <QStringList>

namespace match {

QString TemplateFilePath();
// The template names of a team's section, in file order.
QStringList TemplateNames(const QString& file, const QString& team);
// The box that refuses a typed name; "" when the name may be used.
QString TemplateNameRefusal(const QString& name);
// Removes the template from the team's section, at once and atomically; false when the file
// could not be written.
bool DeleteTemplate(const QString& file, const QString& team, const QString& name);

} // namespace match
