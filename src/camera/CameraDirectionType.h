#pragma once
// The four headings of the follow camera: the side of the followed point it looks from.

namespace camera {

/// The trace writes the int values.
enum class CameraDirectionType : int {
    forward = 0,   ///< from the -z side, looking toward +z
    backWard = 1,  ///< from the +z side, looking toward -z
    right = 2,     ///< from the -x side, looking toward +x
    left = 3,      ///< from the +x side, looking toward -x
};

}  // namespace camera
