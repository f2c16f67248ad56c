#pragma once

#include <string>

#include "standin/KeyTrack.h"
#include "standin/SceneImplementation.h"

// A named node of the stand-in scene whose object-to-world transform follows its keys.
class SceneNode final : public NodeImplementation {
public:
    explicit SceneNode(const char* name);

    // Without keys the node stands at the world origin, unrotated.
    Matrix3 GetObjectTM(TimeValue t, Interval* valid = nullptr) override;
    const char* GetName() override;

    void SetTransformKey(TimeValue time, const Matrix3& objectToWorld);
    // A key of an unrotated node standing at a world position.
    void SetPositionKey(TimeValue time, Point3 position);
    const KeyTrack<Matrix3>& Transform() const;

private:
    std::string name;
    KeyTrack<Matrix3> transform;
};
