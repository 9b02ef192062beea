#include "platform/engine/Transform.h"

#include "platform/engine/SceneObject.h"

namespace platform::engine {

void Transform::SetLocalPosition(Vector3 position)
{
    m_localPosition = position;
    OnLocalChanged();
}

void Transform::SetLocalRotation(Quaternion rotation)
{
    m_localRotation = rotation;
    OnLocalChanged();
}

void Transform::SetLocalScale(Vector3 scale)
{
    m_localScale = scale;
    OnLocalChanged();
}

Transform* Transform::Parent() const
{
    SceneObject* parent = Object().Parent();
    return parent ? &parent->GetTransform() : nullptr;
}

void Transform::SetParent(Transform* parent, KeepWorld keep)
{
    Object().SetParent(parent ? &parent->Object() : nullptr, keep);
}

Vector3 Transform::TransformPoint(Vector3 local) const
{
    return Rotation() * Vector3::Scale(LossyScale(), local) + Position();
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const
{
    return Vector3::InverseScale(Rotation().Inverse() * (world - Position()), LossyScale());
}

Vector3 Transform::Position() const
{
    if (Transform const* parent = Parent())
        return parent->TransformPoint(m_localPosition);
    return m_localPosition;
}

void Transform::SetPosition(Vector3 position)
{
    if (Transform const* parent = Parent())
        SetLocalPosition(parent->InverseTransformPoint(position));
    else
        SetLocalPosition(position);
}

Quaternion Transform::Rotation() const
{
    if (Transform const* parent = Parent())
        return parent->Rotation() * m_localRotation;
    return m_localRotation;
}

void Transform::SetRotation(Quaternion rotation)
{
    if (Transform const* parent = Parent())
        SetLocalRotation(parent->Rotation().Inverse() * rotation);
    else
        SetLocalRotation(rotation);
}

Vector3 Transform::LossyScale() const
{
    if (Transform const* parent = Parent())
        return Vector3::Scale(parent->LossyScale(), m_localScale);
    return m_localScale;
}

}
