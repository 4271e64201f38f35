#pragma once

#include <map>
#include <string>

#include "vorn/kernel/aRoot.h"
#include "vorn/kernel/a_types.h"

// Table of assigns ("home:", "images:", ...) that turns assign paths into
// real paths; also makes folders, deletes files and tests for files and
// folders, in real folders or inside archives standing in for folders.
class aFileServer : public aRoot {
public:
    aFileServer();
    ~aFileServer();

    aFileServer(const aFileServer&) = delete;
    aFileServer& operator=(const aFileServer&) = delete;

    static aFileServer* instance() { return Singleton; }

    // The resource folder with a trailing "/": the folder given by a "--home"
    // option of the program, else the VORN_HOME variable, else the
    // executable's folder. Computed once.
    static const std::string& getHomeDir();
    // Where getHomeDir came from, for messages: "--home", "VORN_HOME" or
    // "the program's own folder".
    static const char* getHomeOrigin();

    void setAssign(const std::string& name, const std::string& value);
    std::string manglePath(const std::string& name) const;
    bool makeDir(const std::string& name);
    bool deleteFile(const std::string& name);
    bool fileExists(const std::string& name, bool alsoInArchives) const;
    bool dirExists(const std::string& name, bool alsoInArchives) const;

    // The folder that an assign stands for, "" when it is not defined.
    std::string getAssign(const std::string& name) const;

private:
    std::map<std::string, std::string, map_nocase_compare> m_assigns;

    static aFileServer* Singleton;
};
