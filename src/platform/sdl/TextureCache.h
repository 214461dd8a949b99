#pragma once
// Textures kept by what they look like, within a budget of bytes and of entries.
//
// Each entry remembers the last frame that drew it and the last one that asked for it; when the
// cache is over either budget after a frame, the entries used longest ago go first, but never one
// the frame just drawn used, so a screen that needs more than the budget still draws whole. An
// entry may hold no texture yet: it then only records that its look was asked for (the renderer
// makes the texture once a look is asked for on two frames running).
#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace platform {

template <class Key, class Hash>
class TextureCache {
 public:
  struct Entry {
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;
    uint64_t lastUsed = 0;   // frame that drew it
    uint64_t lastAsked = 0;  // frame that asked for it
    bool nearest = false;    // sampled without filtering (else linear)
  };

  // Sets how the entry's texture is sampled, telling SDL only of a change: SDL draws every queued
  // copy of a texture before changing how it is sampled, which would undo its batching.
  static void Sample(Entry& entry, bool nearest) {
    if (entry.nearest == nearest) return;
    entry.nearest = nearest;
    SDL_SetTextureScaleMode(entry.texture, nearest ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
  }

  TextureCache(size_t maxBytes, size_t maxEntries) : maxBytes_(maxBytes), maxEntries_(maxEntries) {}
  ~TextureCache() { Clear(); }
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  Entry* Find(const Key& key) {
    auto it = entries_.find(key);
    return it == entries_.end() ? nullptr : &it->second;
  }
  Entry& Slot(const Key& key) { return entries_[key]; }
  // Gives an entry its texture; the cache owns it from now on.
  void Fill(Entry& entry, SDL_Texture* texture, int width, int height) {
    if (entry.texture != nullptr) {
      bytes_ -= Bytes(entry);
      SDL_DestroyTexture(entry.texture);
    }
    entry.texture = texture;
    entry.width = width;
    entry.height = height;
    entry.nearest = false;
    if (texture != nullptr) SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    if (texture != nullptr) bytes_ += Bytes(entry);
  }
  // After a frame: drops the least recently used entries until both budgets hold again, keeping
  // whatever `frame` used.
  void Trim(uint64_t frame) {
    if (bytes_ <= maxBytes_ && entries_.size() <= maxEntries_) return;
    std::vector<std::pair<uint64_t, const Key*>> order;
    order.reserve(entries_.size());
    for (const auto& [key, entry] : entries_) order.emplace_back(std::max(entry.lastUsed, entry.lastAsked), &key);
    std::sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [stamp, key] : order) {
      if (stamp >= frame || (bytes_ <= maxBytes_ * 3 / 4 && entries_.size() <= maxEntries_ * 3 / 4)) break;
      auto it = entries_.find(*key);
      if (it->second.texture != nullptr) {
        bytes_ -= Bytes(it->second);
        SDL_DestroyTexture(it->second.texture);
      }
      entries_.erase(it);
    }
  }
  void Clear() {
    for (auto& [key, entry] : entries_)
      if (entry.texture != nullptr) SDL_DestroyTexture(entry.texture);
    entries_.clear();
    bytes_ = 0;
  }
  size_t size() const { return entries_.size(); }
  size_t bytes() const { return bytes_; }

 private:
  static size_t Bytes(const Entry& e) { return static_cast<size_t>(e.width) * static_cast<size_t>(e.height) * 4; }

  size_t maxBytes_, maxEntries_;
  size_t bytes_ = 0;
  std::unordered_map<Key, Entry, Hash> entries_;
};

}  // namespace platform
