#pragma once

#include "Scene.h"

class MarkerFilter;

// Handed to the host's select-by-name dialog on Browse: one node, no node filter; the chosen
// node's name goes into the filter's settings.
class ObjectPicker final : public SelectByNameCallback {
public:
    explicit ObjectPicker(MarkerFilter* filter) : filter(filter) {}
    ~ObjectPicker() = default;

    const char* DialogTitle() override;
    const char* ButtonText() override;
    BOOL SingleSelect() override;
    BOOL UseFilter() override;
    BOOL UseProc() override;
    void Proc(INodeTab& nodes) override;

private:
    MarkerFilter* filter;
};
