/*
 * Hands out entries from chunks of fixed size, so that growth moves no entry a slot points to.
 */
#include "model/catalogue.h"

namespace tabulon {

FileEntry& Catalogue::Add() {
  if (added_ % kChunkEntries == 0) chunks_.push_back(std::make_unique<FileEntry[]>(kChunkEntries));
  FileEntry& entry = chunks_.back()[added_ % kChunkEntries];
  ++added_;
  slots.push_back(&entry);
  return entry;
}

}  // namespace tabulon
