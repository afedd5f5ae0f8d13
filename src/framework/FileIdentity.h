#pragma once

#include <cstdint>
#include <string>
#include <tuple>

// Which file a path names, whatever the spelling of the path (links, "..", a second hard link):
// its device and inode, or, for a file that does not exist yet, its folder's and its name there.
struct TFileIdentity {
    uint64_t Device = 0;
    uint64_t Inode = 0;
    std::string Name; // empty for a file that exists

    bool operator<(const TFileIdentity& other) const {
        return std::tie(Device, Inode, Name) < std::tie(other.Device, other.Inode, other.Name);
    }
    bool operator==(const TFileIdentity& other) const {
        return Device == other.Device && Inode == other.Inode && Name == other.Name;
    }
};

// False when the path names nothing two items could share harmfully: no name, a device or a
// pipe, or a file in a folder that does not exist (opening it fails anyway).
bool RegularFileIdentity(const std::string& path, TFileIdentity& identity);
// As RegularFileIdentity, for the file an open handle reads or writes (standard output sent to
// a file by the shell); false for anything but a regular file.
bool HandleFileIdentity(int handle, TFileIdentity& identity);
