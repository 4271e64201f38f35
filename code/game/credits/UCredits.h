#pragma once
// placeholder until the credits land
#include <string>
class aImageManager;
class UCredits {
public:
    UCredits(const std::string&, aImageManager*) {}
    void Start() {}
    bool Update(float) { return true; }
    void Render() {}
};
