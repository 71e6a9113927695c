#include "link/DeviceRecords.h"

#include "link/FrameText.h"

namespace orv::link {
namespace {
constexpr int kCommentLength = 32;
}

int LoggerStatusSnapshot::CommentOffset(std::uint8_t statusType) {
  if (statusType < 0x10) return 17;
  if (statusType < 0x20) return 29;
  return 25;
}

void LoggerStatusSnapshot::Take(std::uint8_t statusType, std::span<const std::uint8_t> statusBody) {
  present = true;
  type = statusType;
  body.assign(statusBody.begin(), statusBody.end());
  const auto offset = static_cast<std::size_t>(CommentOffset(statusType));
  comment.clear();
  if (statusBody.size() >= offset + kCommentLength) {
    comment = TrimmedFrameText(statusBody.subspan(offset, kCommentLength));
  }
}

void CradleStatusSnapshot::Take(std::uint8_t statusType, int frameKind,
                                std::span<const std::uint8_t> statusBody) {
  present = true;
  type = statusType;
  kind = frameKind;
  body.assign(statusBody.begin(), statusBody.end());
}

int WirelessUnit::KindOf(std::uint8_t settingsByte) {
  if (settingsByte & 0x80) return kReceiver;
  if (settingsByte & 0x40) return kTransmitter;
  return kRepeater;
}

void WirelessUnit::TakeReply(std::uint8_t type, std::span<const std::uint8_t> body) {
  if (body.size() < 11) return;
  present = true;
  replyType = type;
  reply.assign(body.begin(), body.end());
  version = body[0] * 0.1;
  unitId = body[2];
  settings = body[3];
  kind = KindOf(settings);
}

}  // namespace orv::link
