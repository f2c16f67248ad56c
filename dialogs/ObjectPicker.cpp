#include "dialogs/ObjectPicker.h"

#include "filter/MarkerFilter.h"

const char* ObjectPicker::DialogTitle() {
    return "Select Object";
}

const char* ObjectPicker::ButtonText() {
    return "Ok";
}

BOOL ObjectPicker::SingleSelect() {
    return TRUE;
}

BOOL ObjectPicker::UseFilter() {
    return FALSE;
}

BOOL ObjectPicker::UseProc() {
    return TRUE;
}

// Only the first chosen node counts; SetNodeName keeps at most what fits the block. A count
// below 1 holds no node, and entry 0 of it would be a bad index for the host's assertion.
void ObjectPicker::Proc(INodeTab& nodes) {
    if (filter == nullptr || nodes.Count() < 1) {
        return;
    }
    INode* node = nodes[0];
    if (node == nullptr) {
        return;
    }
    filter->SetNodeName(node->GetName());
}
