/*
 * Holds a node's name and one track of object-to-world matrices, which both key setters write and
 * GetObjectTM samples.
 */
#include "standin/SceneNode.h"

// A null name becomes an empty one, so GetName returns a valid string in either case.
SceneNode::SceneNode(const char* name) : name(name != nullptr ? name : "") {}

Matrix3 SceneNode::GetObjectTM(TimeValue t, Interval* valid) {
    return transform.At(t, Matrix3(), valid);
}

const char* SceneNode::GetName() {
    return name.c_str();
}

void SceneNode::SetTransformKey(TimeValue time, const Matrix3& objectToWorld) {
    transform.SetKey(time, objectToWorld);
}

void SceneNode::SetPositionKey(TimeValue time, Point3 position) {
    // The key starts from a fresh matrix, not from the track, so no rotation or scale of other
    // keys carries over.
    Matrix3 objectToWorld;
    objectToWorld.SetTrans(position);
    transform.SetKey(time, objectToWorld);
}

const KeyTrack<Matrix3>& SceneNode::Transform() const {
    return transform;
}
