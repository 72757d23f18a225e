#pragma once
// Counts the beeps and keeps every word the status line was given: what a box says when it
// refuses something.
#include "platform/WindowServices.h"
#include "shell/ui/FormServices.h"

#include <QObject>
#include <QString>
#include <QStringList>

struct Beeps {
    int count = 0;
    QStringList said;
    QObject owner;
    QString shown;
    Beeps()
    {
        platform::FormServices services;
        services.beep = [this] { ++count; };
        platform::SetFormServices(services);
        Listen();
    }
    // The main window takes the status line for itself while it lives.
    void Listen()
    {
        platform::SetStatusLine(
            &owner,
            [this](const QString& text) {
                shown = text;
                if (!text.isEmpty())
                    said << text;
            },
            [this] { return shown; });
    }
    ~Beeps()
    {
        platform::ReleaseStatusLine(&owner);
        InstallFormServices();
    }
    Beeps(const Beeps&) = delete;
    Beeps& operator=(const Beeps&) = delete;
    void Clear()
    {
        count = 0;
        said.clear();
        platform::SetStatusText(QString());
    }
};
