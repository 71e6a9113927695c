/*
 * Builds one cycle of siren as a WAVE file in memory and writes it once into a temporary
 * directory. It then loops that file through QSoundEffect. Prepare runs on each StartSiren until
 * it succeeds. If the directory or file cannot be made, the siren stays silent, while playing_
 * still records the request. The directory lives as long as the player, so the file stays readable
 * while the effect loops.
 */
#include "gui/platform/QtSoundPlayer.h"

#include <QFile>
#include <QUrl>
#include <QtEndian>
#include <cmath>
#include <numbers>

namespace orv::gui {
namespace {

void PutU32(QByteArray& out, quint32 v) {
  char b[4];
  qToLittleEndian(v, b);
  out.append(b, 4);
}

void PutU16(QByteArray& out, quint16 v) {
  char b[2];
  qToLittleEndian(v, b);
  out.append(b, 2);
}

}  // namespace

QtSoundPlayer::~QtSoundPlayer() {
  if (effect_) effect_->stop();
}

QByteArray QtSoundPlayer::SirenWave() {
  // 22050 samples per second × 1000 ms / 1000 gives 22050 samples, or 44100 data bytes at 2 bytes
  // each.
  const int samples = kSampleRate * kCycleMs / 1000;
  const quint32 dataBytes = static_cast<quint32>(samples) * 2;
  QByteArray wav;
  wav.reserve(static_cast<qsizetype>(44 + dataBytes));
  wav.append("RIFF", 4);
  // The RIFF size counts everything after its own 8 bytes: the 44-byte header minus 8, plus the
  // data.
  PutU32(wav, 36 + dataBytes);
  wav.append("WAVEfmt ", 8);
  PutU32(wav, 16);  // fmt chunk size
  PutU16(wav, 1);   // PCM
  PutU16(wav, 1);   // mono
  PutU32(wav, kSampleRate);
  PutU32(wav, kSampleRate * 2);  // bytes per second
  PutU16(wav, 2);                // bytes per frame
  PutU16(wav, 16);               // bits per sample
  wav.append("data", 4);
  PutU32(wav, dataBytes);
  // The pitch rises from 650 to 1300 Hz over the first half and falls back over
  // the second, so the loop joins without a jump in pitch.
  double phase = 0.0;
  // Phase is accumulated step by step rather than computed as sin(2πft), so the wave stays
  // continuous while the frequency changes.
  for (int i = 0; i < samples; ++i) {
    const double t = static_cast<double>(i) / samples;
    const double sweep = t < 0.5 ? t * 2.0 : (1.0 - t) * 2.0;
    const double hz = 650.0 + 650.0 * sweep;
    // At 0.45 of full scale, peaks stay near 14745, well below clipping.
    const auto value = static_cast<qint16>(std::lround(std::sin(phase) * 0.45 * 32767.0));
    // The signed sample is cast to unsigned to keep its two's-complement bits for the
    // little-endian write.
    PutU16(wav, static_cast<quint16>(value));
    phase += 2.0 * std::numbers::pi * hz / kSampleRate;
  }
  return wav;
}

bool QtSoundPlayer::Prepare() {
  if (effect_) return true;
  dir_ = std::make_unique<QTemporaryDir>();
  if (!dir_->isValid()) return false;
  const QString path = dir_->filePath(QStringLiteral("siren.wav"));
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly) || file.write(SirenWave()) < 0) return false;
  file.close();
  effect_ = std::make_unique<QSoundEffect>();
  effect_->setSource(QUrl::fromLocalFile(path));
  effect_->setLoopCount(QSoundEffect::Infinite);
  return true;
}

void QtSoundPlayer::StartSiren() {
  playing_ = true;
  // The isPlaying check stops a repeated Start from restarting the loop from its beginning.
  if (Prepare() && !effect_->isPlaying()) effect_->play();
}

void QtSoundPlayer::StopSiren() {
  playing_ = false;
  if (effect_) effect_->stop();
}

}  // namespace orv::gui
