#pragma once

#include <cstdint>
#include <list>
#include <string>

#include "vorn/kernel/aRoot.h"

// The lines of a text file, walked with a cursor. Line breaks (CR, LF, CR LF)
// are removed and a run of them ends one line; the bytes of each line are
// kept unchanged. A UTF-8 byte-order mark at the start of the data is skipped.
class aStringList : public aRoot {
public:
    aStringList() : m_cursor(m_lines.end()) {}
    explicit aStringList(const std::string& name);
    aStringList(const aStringList& other);
    aStringList& operator=(const aStringList& other);

    // Reads the whole file; a missing file gives no lines.
    void load(const std::string& name);
    void load(const void* data, unsigned long size);

    void first() { m_cursor = m_lines.begin(); }
    void next() {
        if (m_cursor != m_lines.end()) ++m_cursor;
    }
    bool isEnd() const { return m_cursor == m_lines.end(); }
    bool isFirst() const { return m_cursor == m_lines.begin(); }
    // Only valid while isEnd() is false.
    std::string& getCurrentElem() { return *m_cursor; }
    uint16_t size() const { return static_cast<uint16_t>(m_lines.size()); }
    void clear() {
        m_lines.clear();
        m_cursor = m_lines.end();
    }
    // One more line at the end; the cursor stays where it is.
    void append(const std::string& line) { m_lines.push_back(line); }

    // Lines longer than this are reported in the log (and kept whole).
    static constexpr size_t kLongLine = 1023;

private:
    void split(const unsigned char* data, unsigned long size, const char* source);

    std::list<std::string> m_lines;
    std::list<std::string>::iterator m_cursor;
};
