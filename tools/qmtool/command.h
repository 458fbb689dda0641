#pragma once

#include <QStringList>
#include <functional>

// Each qmtool command registers itself from its own file:
//   static const QmCommand resave("resave", "IN.qmp OUT.qmp", runResave);
// A command gets its arguments after the command word and returns the exit code.
struct QmCommand {
    using Run = std::function<int(const QStringList& arguments)>;
    QmCommand(const char* name, const char* usage, Run run);
};

struct QmCommandEntry {
    QString name;
    QString usage;
    QmCommand::Run run;
};

QList<QmCommandEntry>& qmCommands();
