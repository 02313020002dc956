#pragma once

#include <QString>

// Where a store on a database server is: the alias value
//   postgresql://USER:PASSWORD@HOST:PORT/DBNAME
// or, for a server on this machine's Unix socket,
//   postgresql://USER@/DBNAME?host=/socket/dir
// A missing password is left to the client library (~/.pgpass).
struct ServerAddress {
    QString user;
    QString password;
    QString host;  // a host name, or the folder of a Unix socket
    int port = 5432;
    QString database;

    // The server as shown to the user: user@host:port/db, never the password.
    QString shown() const;
    // The same address naming another database on the server.
    QString urlFor(const QString& databaseName) const;
};

// Whether an alias value names a database server rather than a folder.
bool isServerAlias(const QString& aliasValue);

// Reads an alias value naming a server; throws StoreError with a Korean
// message when it cannot be read.
ServerAddress parseServerAddress(const QString& aliasValue);
