/*
 * Splits and rewrites file paths, stepping over double-byte characters so their second byte is
 * never taken for a separator. Each operation works on std::string. The char* overloads read the
 * buffer with ReadPathBuffer, call the string version and write the result back with
 * WritePathBuffer. ExtensionDotPos accepts a dot only when it lies within the file name part.
 */
#include "foundation/FileNames.h"

#include "foundation/PathText.h"
#include "platform/Cp932.h"
#include "platform/PathResolver.h"

#include <cstdio>

// Returns the index just past the last backslash or slash, or 0 when there is none. For example,
// "a\b.txt" gives 2.
std::size_t FileNamePos(const std::string& path) {
    std::size_t pos = 0;
    for (std::size_t i = 0; i < path.size();) {
        // The whole double-byte pair is skipped, so a trailing byte equal to a separator does not
        // split the name.
        if (IsDoubleByteCharAt(path, i)) {
            i += 2;
            continue;
        }
        if (path[i] == '\\' || path[i] == '/') pos = i + 1;
        ++i;
    }
    return pos;
}

std::size_t ExtensionDotPos(const std::string& path) {
    // '.' is never the second byte of a double-byte character.
    std::size_t dot = path.rfind('.');
    // A dot before the file name belongs to a folder, so "dir.v2\file" has no extension. A name
    // that starts with a dot does count it.
    if (dot == std::string::npos || dot < FileNamePos(path)) return std::string::npos;
    return dot;
}

void PathToFileName(std::string& path) {
    path.erase(0, FileNamePos(path));
}

void PathToFileName(char* path) {
    std::string text;
    if (!ReadPathBuffer(path, text)) return;
    PathToFileName(text);
    WritePathBuffer(path, text);
}

bool ReplaceExtension(std::string& out, const std::string& path, const char* extension) {
    std::size_t dot = ExtensionDotPos(path);
    if (dot == std::string::npos) {
        out = path;
        return false;
    }
    // A non-null extension keeps the dot, so "a.txt" with "bmp" gives "a.bmp". A null extension
    // drops the dot too, giving "a". With no dot, out is the path unchanged and the result is
    // false.
    out = extension ? path.substr(0, dot + 1) + extension : path.substr(0, dot);
    return true;
}

bool ReplaceExtension(char* out, const char* path, const char* extension) {
    std::string text, result;
    if (!ReadPathBuffer(path, text)) return false;
    bool replaced = ReplaceExtension(result, text, extension);
    // If the result can't be written back, the unchanged path is written instead and false is
    // returned.
    if (!WritePathBuffer(out, result)) {
        WritePathBuffer(out, text);
        return false;
    }
    return replaced;
}

bool RemoveExtensionStr(std::string& path) {
    std::size_t dot = ExtensionDotPos(path);
    if (dot == std::string::npos) return false;
    path.erase(dot);
    return true;
}

bool RemoveExtension(char* path) {
    std::string text;
    if (!ReadPathBuffer(path, text) || !RemoveExtensionStr(text)) return false;
    return WritePathBuffer(path, text);
}

bool GetExtension(std::string& out, const std::string& path) {
    std::size_t dot = ExtensionDotPos(path);
    out = dot == std::string::npos ? std::string() : path.substr(dot + 1);
    return dot != std::string::npos;
}

bool GetExtension(char* out, const char* path) {
    std::string text, extension;
    if (!ReadPathBuffer(path, text)) return false;
    bool found = GetExtension(extension, text);
    WritePathBuffer(out, extension); // shorter than the path, so it fits
    return found;
}

bool MakeNumberedFileName(std::string& out, const std::string& path, int number) {
    std::size_t dot = ExtensionDotPos(path);
    if (dot == std::string::npos) return false;
    char digits[16];
    std::snprintf(digits, sizeof digits, "%d", number);
    // For example, "pic.png" with 3 gives "pic (3).png". A path without an extension returns false
    // and leaves out untouched.
    out = path.substr(0, dot) + " (" + digits + ")." + path.substr(dot + 1);
    return true;
}

bool MakeNumberedFileName(char* out, const char* path, int number) {
    std::string text, result;
    if (!ReadPathBuffer(path, text) || !MakeNumberedFileName(result, text, number)) return false;
    return WritePathBuffer(out, result);
}

bool FindVersionedFileStr(std::string& out, const std::string& path, const char* extension) {
    std::string base;
    // With no extension in the path, base is the path itself. For example, "map.dat" with "sav"
    // tries "map.sav_999" down to "map.sav_000", which can mean up to 1000 existence checks.
    ReplaceExtension(base, path, extension);
    // The highest suffix first: _999, _998, ... _000.
    for (int n = 999; n >= 0; --n) {
        char suffix[16]; // room for any int: not every build proves n's range
        std::snprintf(suffix, sizeof suffix, "_%03d", n);
        std::string name = base + suffix;
        if (PathExists(name)) {
            out = name;
            return true;
        }
    }
    out.clear();
    return false;
}

bool FindVersionedFile(char* out, const char* path, const char* extension) {
    std::string text, found;
    if (ReadPathBuffer(path, text) && FindVersionedFileStr(found, text, extension) &&
        WritePathBuffer(out, found))
        return true;
    // On any failure, a non-null out is left as an empty string.
    if (out) out[0] = '\0';
    return false;
}
