/*
 * Splits a file's bytes, or a memory buffer, into a list of lines and walks them with an iterator
 * cursor. split builds the list and puts the cursor on the first line. Copies rebuild the cursor
 * as an offset into their own list.
 */
#include "vorn/file/aStringList.h"

#include <iterator>

#include "vorn/file/aFile.h"
#include "vorn/kernel/aLog.h"

// The cursor is set before load, because split reads m_lines and assigns the cursor last.
aStringList::aStringList(const std::string& name) : m_cursor(m_lines.end()) { load(name); }

// The other list's iterators cannot point into this copy, so the cursor is moved by the same
// distance; a cursor at the end stays at the end.
aStringList::aStringList(const aStringList& other) : m_lines(other.m_lines) {
    m_cursor = m_lines.begin();
    std::advance(m_cursor,
                 std::distance(other.m_lines.cbegin(), std::list<std::string>::const_iterator(other.m_cursor)));
}

aStringList& aStringList::operator=(const aStringList& other) {
    if (this != &other) {
        m_lines = other.m_lines;
        m_cursor = m_lines.begin();
        std::advance(m_cursor,
                     std::distance(other.m_lines.cbegin(), std::list<std::string>::const_iterator(other.m_cursor)));
    }
    return *this;
}

void aStringList::load(const std::string& name) {
    aFile file(name);
    split(file.data(), file.getSize(), name.c_str());
}

void aStringList::load(const void* data, unsigned long size) {
    split(static_cast<const unsigned char*>(data), size, nullptr);
}

void aStringList::split(const unsigned char* data, unsigned long size, const char* source) {
    m_lines.clear();
    std::string line;
    auto finish = [&]() {
        if (line.size() > kLongLine) {
            if (source != nullptr)
                a_log("aStringList. Long string in %s, line %zu", source, m_lines.size() + 1);
            else
                a_log("aStringList. Long string");
        }
        m_lines.push_back(std::move(line));
        line.clear();
    };
    // Counting starts after any byte-order mark.
    unsigned long i = file_byteOrderMarkSize(data, size);
    // Null data gives no lines.
    while (data != nullptr && i < size) {
        const unsigned char c = data[i];
        if (c != '\r' && c != '\n') {
            // Take the run of ordinary bytes at once.
            unsigned long j = i;
            while (j < size && data[j] != '\r' && data[j] != '\n') ++j;
            line.append(reinterpret_cast<const char*>(data + i), j - i);
            i = j;
            continue;
        }
        // Data that starts with a break gives one empty first line; later runs of breaks end only
        // one line.
        finish();
        while (i < size && (data[i] == '\r' || data[i] == '\n')) ++i;
    }
    // A last line without a break is still kept.
    if (!line.empty()) finish();
    m_cursor = m_lines.begin();
}
