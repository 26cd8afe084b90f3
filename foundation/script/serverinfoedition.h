// Which form of the server-info scripts the program reads: the current edition's scrambled
// ".kxf" files or the earlier edition's plain ".txt" files. One setting for the whole process,
// chosen by the program's main before anything reads a script.
#pragma once

struct ServerInfoEdition {
    const char* extension;
    bool scrambled;

    static const ServerInfoEdition kCurrent;
    static const ServerInfoEdition kEarlier;

    // The edition the process reads; kCurrent until Set.
    static const ServerInfoEdition& InUse();
    static void Set(const ServerInfoEdition& edition);
    // Gives the script reader the edition's extension and scrambling, before a server-info
    // script is read.
    static void ApplyToReader();
};
