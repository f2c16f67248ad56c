#pragma once

#include <string>

#include "standin/SceneImplementation.h"

// A scene node that has nothing but its name.
class NamedNode : public NodeImplementation {
public:
    explicit NamedNode(std::string name) : name(std::move(name)) {}
    const char* GetName() override { return name.c_str(); }
    Matrix3 GetObjectTM(TimeValue, Interval*) override { return Matrix3(); }

private:
    std::string name;
};
