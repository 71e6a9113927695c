/*
 * Builds test data files with storage::ArchiveWriter, field by field in the order the reader
 * expects, so reading can be checked against the layout spelled out here rather than against the
 * program's own file writer. Each builder uses a fresh writer and returns its bytes with
 * TakeBytes.
 */
#include "DataFileFixture.h"

#include "storage/ArchiveWriter.h"

namespace orv::test {

Bytes VersionedFile(const std::string& header, const Bytes& kindBytes, std::uint16_t count,
                    const Bytes& records) {
  storage::ArchiveWriter w;
  w.WriteText(header);
  // kindBytes go in raw, so the caller picks their width: empty for versions without a kind, one
  // byte, or four for a 32-bit kind.
  w.WriteBytes(kindBytes);
  w.WriteU16(count);
  w.WriteBytes(records);
  return w.TakeBytes();
}

Bytes GroupRecord(const GroupFields& group) {
  storage::ArchiveWriter w;
  // Group records open with marker 1, while the channel in OrvantisFileTest's sample bytes opens
  // with 0.
  w.WriteU8(1);  // marker
  w.WriteText(group.name);
  w.WriteDateTime(group.start);
  w.WriteU16(group.interval);
  w.WriteText(group.comment);
  w.WriteU32(group.serialNumber);
  w.WriteFloat(group.battery);
  w.WriteU8(group.unitIdentifier);
  // The four status bytes are written one by one, with no count before them.
  for (const std::uint8_t b : group.statusBytes) w.WriteU8(b);
  return w.TakeBytes();
}

Bytes LegacyFile(const std::string& text, const std::vector<LegacyChannelFields>& channels) {
  storage::ArchiveWriter w;
  w.WriteText("OrvantisFile");
  w.WriteText(text);
  // The channel count takes a single byte.
  w.WriteU8(static_cast<std::uint8_t>(channels.size()));
  for (const LegacyChannelFields& c : channels) {
    w.WriteI32(c.displayAttribute4);
    w.WriteI16(c.displayAttribute13);
    w.WriteI32(c.displayAttribute5);
    w.WriteText(c.name);
    w.WriteDateTime(c.start);
    w.WriteText(c.fourthText);
    // Alarms, limits, positions and values are written as 64-bit doubles here, where the sample in
    // OrvantisFileTest stores 32-bit floats.
    w.WriteDouble(c.highAlarm);
    w.WriteI32(c.displayAttribute1);
    w.WriteDouble(c.lowAlarm);
    w.WriteText(c.comment);
    w.WriteText(c.serialText);
    w.WriteU32(c.listColour);
    w.WriteU32(c.lineColour);
    w.WriteI32(c.lineStyle);
    w.WriteI32(c.lineVisible);
    w.WriteI16(c.lineWidth);
    w.WriteU32(c.markerColour);
    w.WriteI32(c.markerStyle);
    w.WriteI32(c.markersVisible);
    w.WriteDouble(c.maximum);
    w.WriteDouble(c.minimum);
    w.WriteU16(c.interval);
    w.WriteI32(c.displayAttribute3);
    w.WriteI16(c.extraWord1);
    w.WriteU16(c.sensorType);
    w.WriteU8(c.userSlot);
    w.WriteText(c.unit);
    w.WriteI32(c.displayAttribute2);
    // Each array is preceded by its length as WriteCount writes it.
    w.WriteCount(c.positions.size());
    for (const double p : c.positions) w.WriteDouble(p);
    w.WriteCount(c.values.size());
    for (const double v : c.values) w.WriteDouble(v);
  }
  return w.TakeBytes();
}

}  // namespace orv::test
