#pragma once
// What tells the planning members apart when several stand on one spot: each shows its
// index in the squad list over its head and a ring of its own colour, and the member chosen
// for orders has a ring that is larger, brighter and thicker than any other. Members that
// stand together spread their labels side by side across the screen in index order and
// nest their rings inside the chosen one's, so every index and colour of a stack shows.

#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/TextMesh.h"

namespace orders {

class Humain;

/// Sits on the member beside its Humain, whose two ring renderers it colours and sizes; the
/// ring points themselves stay the Humain's.
class PlanningMemberMark : public engine::Component {
public:
    // Designer-set -------------------------------------------------------------------------

    /// The label over the head, a child of the member; its text is the member's index.
    engine::Handle<engine::TextMesh> indexLabel;
    /// The ring colour of each index (opaque); an index past the end wraps round.
    std::vector<engine::Vec4> ringColors;
    /// Members whose feet are this close on the ground count as one stack (units).
    float stackRadius = 0.5f;
    /// The label's place above the feet, and the gap between the labels of a stack, along
    /// the camera's right (units).
    engine::Vec3 labelOffset{0.0f, 2.5f, 0.0f};
    float labelSpacing = 1.0f;
    /// Label heights (units): the chosen member's is the larger.
    float labelSize = 0.6f;
    float selectedLabelSize = 0.9f;
    /// The chosen member's ring scale, and how much smaller each further ring of a stack is
    /// than the one before (scale 1 is the Humain's own radius).
    float selectedRingScale = 1.35f;
    float stackedRingStep = 0.18f;

protected:
    void onGui() override;

private:
    /// The squad-list indices of the members standing with this one, this one included, in
    /// index order.
    std::vector<int> stackIndices(const Humain& self, int ownIndex);
    void showRing(const Humain& self, engine::Vec4 color, bool selected, float scale);
    void showLabel(int index, engine::Vec4 color, bool selected, float across);
};

}  // namespace orders
