/*
 * Records what a render does to a frame, and words how two such records differ. PutPixels goes to
 * the rendezvous on its first call and then hands each call to the log; Outcome, called after the
 * render, settles the rendezvous if that never happened and gathers pixels, calls and damage. The
 * arrived flag ties the two together, so a frame meets the others at most once. OutcomeDifference
 * joins the parts found by PixelsDifference and CallsDifference with its own.
 */
#include "validate/MeetingFrame.h"

#include "validate/Rendezvous.h"

namespace {

// The first pixel and the digest count only when the pixels were readable; two unreadable calls
// with equal numbers are the same.
bool Same(const PutPixelsCall& a, const PutPixelsCall& b) {
    return a.x == b.x && a.y == b.y && a.count == b.count && a.result == b.result &&
           a.readable == b.readable &&
           (!a.readable || (SameColor(a.first, b.first) && a.digest == b.digest));
}

std::string PixelText(const BMM_Color_64& pixel) {
    return "(" + std::to_string(pixel.r) + ", " + std::to_string(pixel.g) + ", " +
           std::to_string(pixel.b) + ", " + std::to_string(pixel.a) + ")";
}

// One pixel reads "PutPixels(4, 2, 1) of (0, 0, 0, 9) answered 1"; with more, the first is given
// as "from (0, 0, 0, 9) on".
std::string CallText(const PutPixelsCall& call) {
    std::string text = "PutPixels(" + std::to_string(call.x) + ", " + std::to_string(call.y) +
                       ", " + std::to_string(call.count) + ")";
    if (call.readable) {
        text += (call.count == 1 ? " of " : " from ") + PixelText(call.first) +
                (call.count == 1 ? "" : " on");
    } else if (call.count > 0 && call.count <= MOST_PIXELS_READ) {
        // A count of 0 or less, or above MOST_PIXELS_READ, gets no remark on its pixels.
        text += " of unreadable pixels";
    }
    return text + " answered " + std::to_string(call.result);
}

std::string PixelsDifference(const RenderOutcome& seen, const RenderOutcome& alone) {
    // Must come first: the loop uses one index for both frames, and an offset means the same place
    // only at equal width.
    if (seen.pixels.size() != alone.pixels.size() || seen.width != alone.width) {
        return "a frame of another size";
    }
    const std::size_t width = static_cast<std::size_t>(seen.width);
    std::size_t differing = 0;
    std::size_t first = 0;
    // Runs backwards so that first ends up at the lowest differing offset. With a width of 40,
    // offset 85 is reported as (5, 2).
    for (std::size_t i = seen.pixels.size(); i-- > 0;) {
        if (!SameColor(seen.pixels[i], alone.pixels[i])) {
            ++differing;
            first = i;
        }
    }
    if (differing == 0) {
        return "";
    }
    return std::to_string(differing) + (differing == 1 ? " pixel differs" : " pixels differ") +
           ", the first (" + std::to_string(first % width) + ", " + std::to_string(first / width) +
           ") " + PixelText(seen.pixels[first]) + ", alone " + PixelText(alone.pixels[first]);
}

std::string CallsDifference(const RenderOutcome& seen, const RenderOutcome& alone) {
    // Only the earliest differing call is named, counted from 1. The numbers of calls are compared
    // only when the shared calls are alike: "3 PutPixels calls, alone 5".
    for (std::size_t i = 0; i < seen.calls.size() && i < alone.calls.size(); ++i) {
        if (!Same(seen.calls[i], alone.calls[i])) {
            return "PutPixels call " + std::to_string(i + 1) + " was " + CallText(seen.calls[i]) +
                   ", alone " + CallText(alone.calls[i]);
        }
    }
    if (seen.calls.size() != alone.calls.size()) {
        return std::to_string(seen.calls.size()) + " PutPixels calls, alone " +
               std::to_string(alone.calls.size());
    }
    return "";
}

} // namespace

std::string OutcomeDifference(const RenderOutcome& seen, const RenderOutcome& alone) {
    // Ends the comparison here, as a render without a filter has nothing to set against one that
    // had it.
    if (seen.created != alone.created) {
        return seen.created ? "Create made a filter, alone it gave null"
                            : "Create gave null, alone it made a filter";
    }
    std::string difference;
    // Empty parts are dropped, so the helpers can be added without a test and no stray "; "
    // appears.
    const auto add = [&difference](const std::string& part) {
        if (!part.empty()) {
            difference += (difference.empty() ? "" : "; ") + part;
        }
    };
    if (seen.result != alone.result) {
        add("Render gave " + std::to_string(seen.result) + ", alone " +
            std::to_string(alone.result));
    }
    add(PixelsDifference(seen, alone));
    add(CallsDifference(seen, alone));
    if (seen.damage != alone.damage) {
        const auto besides = [](const std::string& damage) {
            return damage.empty() ? std::string("nothing besides PutPixels") : damage;
        };
        add("the frame: " + besides(seen.damage) + ", alone " + besides(alone.damage));
    }
    return difference;
}

// The render info is copied, and the frame points to the copy, so the caller's need not outlive
// the constructor. The parameter hides the member, hence this->info. The member must stay declared
// before frame, since members are initialized in that order.
MeetingFrame::MeetingFrame(int width, int height, const RenderInfo* info, Rendezvous* meeting)
    : info(info != nullptr ? *info : RenderInfo()),
      frame(width, height, info != nullptr ? &this->info : nullptr), meeting(meeting) {}

int MeetingFrame::PutPixels(int x, int y, int count, BMM_Color_64* pixels) {
    if (meeting != nullptr && !arrived) {
        arrived = true;
        meeting->Arrive();
    }
    return log.Put(frame, x, y, count, pixels);
}

// Also sets arrived when it passes the rendezvous, so a further call does not pass it twice.
RenderOutcome MeetingFrame::Outcome(bool created, BOOL result) {
    if (meeting != nullptr && !arrived) {
        arrived = true;
        meeting->Pass();
    }
    RenderOutcome outcome;
    outcome.created = created;
    outcome.result = result;
    // The pixels and calls stay empty then, and the damage text tells why; created and result are
    // still kept.
    if (!frame.Ready()) {
        outcome.damage = "no memory for the frame";
        return outcome;
    }
    outcome.width = frame.Width();
    outcome.pixels = Rows();
    outcome.calls = log.Calls();
    // A bad call takes precedence; the frame's other damage is given only when there was none.
    outcome.damage = frame.BadCall().empty() ? frame.Damage() : frame.BadCall();
    return outcome;
}

std::vector<BMM_Color_64> MeetingFrame::Rows() {
    // The cast makes the product a size_t rather than an int.
    std::vector<BMM_Color_64> pixels(static_cast<std::size_t>(frame.Width()) * frame.Height());
    for (int row = 0; row < frame.Height(); ++row) {
        frame.GetPixels(0, row, frame.Width(),
                        pixels.data() + static_cast<std::size_t>(row) * frame.Width());
    }
    return pixels;
}
