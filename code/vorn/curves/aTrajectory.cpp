#include "vorn/curves/aTrajectory.h"

#include <cmath>
#include <algorithm>
#include <cstring>

#include "vorn/file/aFile.h"
#include "vorn/kernel/aLog.h"

namespace {

uint32_t readU32(const unsigned char* p) {
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
           static_cast<uint32_t>(p[3]) << 24;
}

int32_t readI32(const unsigned char* p) { return static_cast<int32_t>(readU32(p)); }

Gdiplus::Point midpoint(const Gdiplus::Point& a, const Gdiplus::Point& b) {
    return Gdiplus::Point((a.X + b.X) / 2, (a.Y + b.Y) / 2);
}

}  // namespace

bool aTrajectory::Load(const std::string& fileName) {
    aFile file(fileName);
    const unsigned char* data = file.data();
    const size_t size = file.getSize();
    if (data == nullptr) return false;
    if (size < 16) {
        a_log("aTrajectory. Damaged file: %s", fileName.c_str());
        return false;
    }

    const uint32_t count = readU32(data);
    if (count != 3) a_log("aTrajectory. Possibly incorrect file, try converting...");
    // The first three size words are read whatever the count says; the
    // blocks follow the count's table. Every size is checked against what
    // the file really holds.
    const uint64_t tableEnd = 4 + 4ull * count;
    if (tableEnd > size) {
        a_log("aTrajectory. Damaged file: %s", fileName.c_str());
        return false;
    }
    const uint32_t size0 = readU32(data + 4), size1 = readU32(data + 8), size2 = readU32(data + 12);
    if (size0 != 8) a_log("aTrajectory. Incorrect structure size, try converting...");
    if (tableEnd + size0 + size1 + size2 > size) {
        a_log("aTrajectory. Damaged file: %s", fileName.c_str());
        return false;
    }
    const unsigned char* block = data + tableEnd;

    unsigned char header[8] = {};
    std::memcpy(header, block, size0 < 8 ? size0 : 8);
    block += size0;
    std::vector<Gdiplus::Point> newKnots;
    for (uint32_t i = 0; i + 8 <= size1; i += 8) newKnots.emplace_back(readI32(block + i), readI32(block + i + 4));
    block += size1;
    std::vector<tParameters> newParameters;
    for (uint32_t i = 0; i + 8 <= size2; i += 8) {
        tParameters p;
        p.kind = readI32(block + i);
        p.locked = block[i + 4] != 0;
        newParameters.push_back(p);
    }

    type = static_cast<CURVTYPE>(readI32(header));
    closed = header[4] != 0;
    knots = std::move(newKnots);
    parameters = std::move(newParameters);
    return true;
}

bool aTrajectory::GetKnot(unsigned i, int& x, int& y) const {
    if (i >= knots.size()) return false;
    x = knots[i].X;
    y = knots[i].Y;
    return true;
}

bool aTrajectory::SetKnot(unsigned i, int x, int y) {
    if (i >= knots.size()) return false;
    if (type == CURVTYPE_BEZIER) return true;
    knots[i] = Gdiplus::Point(x, y);
    return true;
}

bool aTrajectory::AddKnot(int x, int y) {
    if (type != CURVTYPE_BEZIER || knots.empty()) {
        knots.emplace_back(x, y);
        parameters.push_back(tParameters{0, false});
        return true;
    }
    knots.emplace_back(0, 0);
    knots.emplace_back(0, 0);
    knots.emplace_back(x, y);
    parameters.push_back(tParameters{3, false});
    parameters.push_back(tParameters{3, false});
    parameters.push_back(tParameters{0, false});

    const size_t n = knots.size() - 1;
    if (n == 3) {
        knots[1] = knots[2] = midpoint(knots[0], knots[3]);
        return true;
    }
    // The control points around the previous knot lie on a line parallel to
    // the one from the knot before it to the new knot.
    const Gdiplus::Point k = knots[n], p = knots[n - 6], m = knots[n - 3];
    const float a = std::atan2(static_cast<float>(k.Y - p.Y), static_cast<float>(k.X - p.X));
    const float dx = static_cast<float>(k.X - p.X), dy = static_cast<float>(k.Y - p.Y);
    const float d = std::sqrt(dx * dx + dy * dy) / 6.0f;
    const int cx = static_cast<int>(std::cos(a) * d), cy = static_cast<int>(std::sin(a) * d);
    knots[n - 2] = Gdiplus::Point(m.X + cx, m.Y + cy);
    knots[n - 4] = Gdiplus::Point(m.X - cx, m.Y - cy);
    knots[n - 1] = midpoint(knots[n - 2], k);
    return true;
}

bool aTrajectory::DelKnot(unsigned i) {
    if (i >= knots.size()) return false;
    if (type != CURVTYPE_BEZIER) {
        knots.erase(knots.begin() + i);
        // A file may hold fewer parameter entries than knots.
        if (i < parameters.size()) parameters.erase(parameters.begin() + i);
        if (knots.size() == 1) {
            knots.clear();
            parameters.clear();
        }
        return true;
    }
    if (i == knots.size() - 1) --i;
    if (i > 0) --i;
    const size_t end = std::min<size_t>(i + 3, knots.size());
    knots.erase(knots.begin() + i, knots.begin() + end);
    if (i < parameters.size()) parameters.erase(parameters.begin() + i, parameters.begin() + std::min(end, parameters.size()));
    if (knots.size() < 4) {
        knots.clear();
        parameters.clear();
    }
    return true;
}

void aTrajectory::SetType(CURVTYPE t) {
    if (t == type) return;
    type = t;
    knots.clear();
    parameters.clear();
}

void aTrajectory::Clear() {
    knots.clear();
    parameters.clear();
    closed = false;
}
