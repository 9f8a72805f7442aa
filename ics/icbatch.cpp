// ICBATCH: header-and-detail chains with a first-in first-out free list.
//
// Besides following the links, the operations check that what they read agrees with itself
// before they write: record numbers inside the file, every line pointing back at the line it
// was reached from, line counts matching the links, the free list's tail ending it and a
// record taken from the free list not being linked from its old previous line. A
// disagreement is kStatusChainBroken; no walk can loop, since every walk has a fixed number
// of steps.
#include "ics/icbatch.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <unordered_set>
#include <utility>
#include <vector>

#include "host/filedef.h"
#include "host/storage.h"
#include "ics/ictrans.h"

using namespace host;

namespace {

using Slot = BatchSlot;

BatchSlotTable gTable;
Slot* const gSlots = gTable.Slots;
uint64_t gReads = 0;

// Record buffers of the largest record length: record 0, a scratch line, and the two
// neighbours an operation rewrites.
std::vector<uint8_t>& Buffer(int which) {
  static std::vector<uint8_t> b[4] = {
      std::vector<uint8_t>(kMaxRecordLength), std::vector<uint8_t>(kMaxRecordLength),
      std::vector<uint8_t>(kMaxRecordLength), std::vector<uint8_t>(kMaxRecordLength)};
  return b[which];
}
std::vector<uint8_t>& ControlBuffer() { return Buffer(0); }

// What the control buffer holds: record 0 of the detail file of handle Of as these operations
// last read or wrote it inside transaction In (see TransNumber); Of is kNoHandle when the buffer
// holds nothing known. While that transaction lasts the record need not be read again: nothing
// but these operations writes a control record, and no other workstation can write. Changed:
// written to the buffer only, by a hold (HoldDetailControl on handle HeldBy), and not yet to
// the file.
struct ControlState {
  Handle Of = kNoHandle;
  uint64_t In = 0;
  bool Changed = false;
  Handle HeldBy = kNoHandle;
};
ControlState gControl;

bool ControlKnown(Handle h) {
  return h != kNoHandle && gControl.Of == h && gControl.In != 0 && gControl.In == TransNumber();
}

// Notes that the buffer holds handle h's control record as the file does after an operation
// that ended with st (known only inside a transaction and when st is 0).
void ControlNoted(Status st, Handle h) {
  const uint64_t trans = TransNumber();
  gControl.Of = st == kStatusOk && trans != 0 ? h : kNoHandle;
  gControl.In = trans;
  gControl.Changed = false;
}

// Writes a held control record that was changed out to its file, so that the buffer may serve
// another. kStatusTransaction when its transaction ended meanwhile (the change is lost with it).
void FlushControl(Status& st) {
  st = kStatusOk;
  if (!gControl.Changed) return;
  gControl.Changed = false;
  if (gControl.In != TransNumber()) {
    gControl.Of = kNoHandle;
    st = kStatusTransaction;
    return;
  }
  RecWrite(st, gControl.Of, 0, ControlBuffer().data());
  if (st != kStatusOk) gControl.Of = kNoHandle;
}
std::vector<uint8_t>& ScratchBuffer() { return Buffer(1); }
std::vector<uint8_t>& NeighbourBuffer() { return Buffer(2); }
std::vector<uint8_t>& OtherNeighbourBuffer() { return Buffer(3); }

Slot* SlotOf(int16_t slot) {
  if (slot < 1 || slot > 2) return nullptr;
  return &gSlots[slot - 1];
}

BatchAnchor AnchorOf(const Slot& s) {
  BatchAnchor a{};
  if (s.Bound != nullptr) std::memcpy(&a, s.Bound, sizeof a);
  return a;
}

void AnchorSet(Slot& s, const BatchAnchor& a) {
  if (s.Bound != nullptr) std::memcpy(s.Bound, &a, sizeof a);
}

DetailLinks LinksOf(const void* record) {
  DetailLinks l{};
  std::memcpy(&l, record, sizeof l);
  return l;
}

void LinksSet(void* record, const DetailLinks& l) { std::memcpy(record, &l, sizeof l); }

void ReadRecord(Status& st, Handle h, int32_t recno, void* record) {
  ++gReads;
  RecRead(st, h, recno, record);
}

// Reads the control record of s's detail file into the control buffer and c, checking it.
void ReadControl(Status& st, const Slot& s, DetailControl& c) {
  st = kStatusOk;
  if (!ControlKnown(s.DetailHandle)) {
    FlushControl(st);
    if (st != kStatusOk) return;
    ReadRecord(st, s.DetailHandle, 0, ControlBuffer().data());
    ControlNoted(st, s.DetailHandle);
    if (st != kStatusOk) return;
  }
  std::memcpy(&c, ControlBuffer().data(), sizeof c);
  int32_t count = c.RecordCount;
  int32_t head = c.FreeHead;
  int32_t tail = c.FreeTail;
  if (count < 1 || head < 0 || head >= count || tail < 0 || tail >= count ||
      (head == 0) != (tail == 0))
    st = kStatusChainBroken;
}

// Writes c into the control record of s's detail file, whose record the control buffer holds
// (ReadControl came first); a held one stays in the buffer until the hold ends.
void WriteControl(Status& st, const Slot& s, const DetailControl& c) {
  std::memcpy(ControlBuffer().data(), &c, sizeof c);
  if (gControl.HeldBy == s.DetailHandle && ControlKnown(s.DetailHandle)) {
    gControl.Changed = true;
    st = kStatusOk;
    return;
  }
  RecWrite(st, s.DetailHandle, 0, ControlBuffer().data());
  ControlNoted(st, s.DetailHandle);
}

bool InFile(int32_t recno, const DetailControl& c) {
  return recno >= 1 && recno < static_cast<int32_t>(c.RecordCount);
}

bool AnchorConsistent(const BatchAnchor& a) {
  bool first = a.FirstDetail != 0;
  bool last = a.LastDetail != 0;
  bool lines = a.DetailCount != 0;
  return first == last && first == lines && a.DetailCount >= 0 && a.FirstDetail >= 0 &&
         a.LastDetail >= 0;
}

void ClearCursor(Slot& s) { s.Cursor = BatchCursor{}; }

void PrepareDetailFile(Status& st, Handle detail) {
  st = kStatusOk;
  if (detail == kNoHandle) return;
  FlushControl(st);
  if (st != kStatusOk) return;
  gControl.Of = kNoHandle;
  ReadRecord(st, detail, 0, ControlBuffer().data());
  if (st != kStatusNotFound) return;
  std::memset(ControlBuffer().data(), 0, ControlBuffer().size());
  DetailControl c{};
  c.FreeHead = 0;
  c.FreeTail = 0;
  c.RecordCount = 1;
  std::memcpy(ControlBuffer().data(), &c, sizeof c);
  int32_t recno = 0;
  RecAdd(st, detail, ControlBuffer().data(), recno);
}

// An unlinked chain, first..last, for the free list.
struct ChainEnds {
  int32_t First;
  int32_t Last;
};

// Gives the unlinked chains to the free list in order, as giving back each on its own would
// (see the header's contract), reading and writing the control record once. When wholeChains, each
// last record ends a chain and so must have no next line. lastLines[i], when lastLines and it
// are not null, is chain i's last record (length bytes) as read in this transaction.
void FreeChains(Status& st, Slot& s, const ChainEnds* chains, size_t count, bool wholeChains,
                const void* const* lastLines = nullptr, size_t length = 0) {
  DetailControl c{};
  ReadControl(st, s, c);
  if (st != kStatusOk) return;
  // The free list's last record, read when the first chain is linked to it; then the last
  // record of each chain given back, which the next chain is linked to.
  std::vector<uint8_t>* tailRecord = &NeighbourBuffer();
  std::vector<uint8_t>* lastRecord = &ScratchBuffer();
  bool tailRead = false;
  for (size_t i = 0; i < count; ++i) {
    const int32_t first = chains[i].First;
    const int32_t last = chains[i].Last;
    if (first == 0) continue;
    int32_t head = c.FreeHead;
    int32_t tail = c.FreeTail;
    // A record already on the free list cannot be freed again.
    if (!InFile(first, c) || !InFile(last, c) || first == head || first == tail ||
        last == head || last == tail) {
      st = kStatusChainBroken;
      return;
    }
    if (lastLines != nullptr && lastLines[i] != nullptr) {
      std::memcpy(lastRecord->data(), lastLines[i], length);
    } else {
      ReadRecord(st, s.DetailHandle, last, lastRecord->data());
      if (st != kStatusOk) return;
    }
    DetailLinks lastLinks = LinksOf(lastRecord->data());
    if (wholeChains && lastLinks.NextDetail != 0) {
      st = kStatusChainBroken;
      return;
    }
    if (tail != 0 && !tailRead) {
      ReadRecord(st, s.DetailHandle, tail, tailRecord->data());
      if (st != kStatusOk) return;
      if (LinksOf(tailRecord->data()).NextDetail != 0) {  // the tail ends the free list
        st = kStatusChainBroken;
        return;
      }
    }
    if (lastLinks.NextDetail != 0) {  // the last line of a whole chain ends it already
      lastLinks.NextDetail = 0;
      LinksSet(lastRecord->data(), lastLinks);
      RecWrite(st, s.DetailHandle, last, lastRecord->data());
      if (st != kStatusOk) return;
    }
    if (tail == 0) {
      c.FreeHead = first;
    } else {
      DetailLinks t = LinksOf(tailRecord->data());
      t.NextDetail = first;
      LinksSet(tailRecord->data(), t);
      RecWrite(st, s.DetailHandle, tail, tailRecord->data());
      if (st != kStatusOk) return;
    }
    c.FreeTail = last;
    std::swap(tailRecord, lastRecord);  // this chain's last record is the list's tail now
    tailRead = true;
  }
  WriteControl(st, s, c);
}

// Reads record recno into line as the line reached from `from` (0 for the head or the tail)
// going forward (its PrevDetail must be `from`) or backward (its NextDetail must be `from`).
void ReadLinked(Status& st, const Slot& s, int32_t recno, int32_t from, bool forward,
                void* line) {
  if (recno <= 0) {
    st = kStatusChainBroken;
    return;
  }
  ReadRecord(st, s.DetailHandle, recno, line);
  if (st == kStatusNotFound) st = kStatusChainBroken;  // a link past the end of the file
  if (st != kStatusOk) return;
  DetailLinks l = LinksOf(line);
  int32_t back = forward ? l.PrevDetail : l.NextDetail;
  if (back != from) st = kStatusChainBroken;
}

void GetDetailInto(Status& st, Slot& s, void* line, int16_t mode, int16_t position,
                   int32_t& recno) {
  recno = 0;
  BatchAnchor a = AnchorOf(s);
  BatchCursor& cur = s.Cursor;
  int32_t rec = 0;
  int32_t from = 0;
  bool forward = true;
  bool check = true;
  int pos = 0;
  switch (mode) {
    case kDetailNext:
      rec = cur.CursorNext;
      from = cur.CursorRec;
      pos = cur.CursorPos + 1;
      break;
    case kDetailFirst:
      rec = a.FirstDetail;
      pos = 1;
      break;
    case kDetailLast:
      rec = a.LastDetail;
      forward = false;
      pos = a.DetailCount;
      break;
    case kDetailPrev:
      rec = cur.CursorPrev;
      from = cur.CursorRec;
      forward = false;
      pos = cur.CursorPos - 1;
      break;
    case kDetailAt: {
      int n = position;
      int count = a.DetailCount;
      if (n < 1 || n > count) {
        st = kStatusNotFound;
        return;
      }
      pos = n;
      if (cur.CursorPos == n && cur.CursorRec != 0) {
        rec = cur.CursorRec;
        check = false;
        break;
      }
      // The tail, then the head when it is nearer, then the cursor when it is no further.
      int steps = count - n;
      rec = a.LastDetail;
      forward = false;
      if (n - 1 < steps) {
        steps = n - 1;
        rec = a.FirstDetail;
        forward = true;
      }
      from = 0;
      int dist = std::abs(cur.CursorPos - n);
      if (cur.CursorPos != 0 && dist <= steps) {
        // The cursor's links already name the first step, so it costs one read less.
        forward = cur.CursorPos < n;
        from = cur.CursorRec;
        rec = forward ? cur.CursorNext : cur.CursorPrev;
        steps = dist - 1;
      }
      for (int i = 0; i < steps; ++i) {
        ReadLinked(st, s, rec, from, forward, line);
        if (st != kStatusOk) {
          ClearCursor(s);
          return;
        }
        DetailLinks l = LinksOf(line);
        from = rec;
        rec = forward ? l.NextDetail : l.PrevDetail;
      }
      if (rec == 0) {  // the links ended before position n
        ClearCursor(s);
        st = kStatusChainBroken;
        return;
      }
      break;
    }
    default:
      st = kStatusBadArgument;
      return;
  }
  if (rec == 0) {
    // No such line. When the cursor was on a line, the end of the links must agree with the
    // line count.
    bool stepping = mode == kDetailNext || mode == kDetailPrev;
    bool agrees = stepping ? (cur.CursorPos == 0 || pos < 1 || pos > a.DetailCount)
                           : a.DetailCount == 0;
    ClearCursor(s);
    st = agrees ? static_cast<Status>(kStatusNotFound) : kStatusChainBroken;
    return;
  }
  if (pos < 1 || pos > a.DetailCount) {  // more links than lines
    ClearCursor(s);
    st = kStatusChainBroken;
    return;
  }
  if (check) {
    ReadLinked(st, s, rec, from, forward, line);
  } else {
    ReadRecord(st, s.DetailHandle, rec, line);
  }
  if (st != kStatusOk) {
    if (st == kStatusNotFound) st = kStatusChainBroken;
    ClearCursor(s);
    return;
  }
  DetailLinks l = LinksOf(line);
  cur.CursorNext = l.NextDetail;
  cur.CursorPrev = l.PrevDetail;
  cur.CursorRec = rec;
  cur.CursorPos = static_cast<int16_t>(pos);
  recno = rec;
  st = kStatusOk;
}

}  // namespace

void InitBatching(Status& status, int16_t headerHandle1, int16_t detailHandle1,
                  int16_t headerHandle2, int16_t detailHandle2) {
  gSlots[0] = Slot{headerHandle1, detailHandle1, nullptr, {}};
  gSlots[1] = Slot{headerHandle2, detailHandle2, nullptr, {}};
  PrepareDetailFile(status, detailHandle1);
  if (status != kStatusOk) return;
  PrepareDetailFile(status, detailHandle2);
}

void BeginDetails(Status& status, void* header, size_t length, int16_t slot) {
  Slot* s = SlotOf(slot);
  if (s == nullptr || header == nullptr || length < sizeof(BatchAnchor)) {
    status = kStatusBadArgument;
    return;
  }
  s->Bound = static_cast<uint8_t*>(header);
  AnchorSet(*s, BatchAnchor{});
  ClearCursor(*s);
  status = kStatusOk;
}

void ReadBatchHeader(Status& status, int16_t slot, void* header, size_t length,
                     int16_t mode) {
  Slot* s = SlotOf(slot);
  if (s == nullptr || header == nullptr || length < sizeof(BatchAnchor)) {
    status = kStatusBadArgument;
    return;
  }
  s->Bound = static_cast<uint8_t*>(header);
  ClearCursor(*s);
  KeyedRead(status, s->HeaderHandle, header, mode);
}

void AddBatchHeader(Status& status, int16_t slot) {
  Slot* s = SlotOf(slot);
  if (s == nullptr || s->Bound == nullptr) {
    status = kStatusBadArgument;
    return;
  }
  KeyedAdd(status, s->HeaderHandle, s->Bound);
}

void ModBatchHeader(Status& status, int16_t slot) {
  Slot* s = SlotOf(slot);
  if (s == nullptr || s->Bound == nullptr) {
    status = kStatusBadArgument;
    return;
  }
  KeyedModify(status, s->HeaderHandle, s->Bound);
}

void DelBatchHeader(Status& status, int16_t slot) {
  Slot* s = SlotOf(slot);
  if (s == nullptr || s->Bound == nullptr) {
    status = kStatusBadArgument;
    return;
  }
  KeyedDelete(status, s->HeaderHandle);
}

void DelBatchWithDetails(Status& status, int16_t slot, void* header, size_t length) {
  ReadBatchHeader(status, slot, header, length, kReadEqual);
  if (status != kStatusOk) return;
  FreeAllDetails(status, slot);
  if (status != kStatusOk) return;
  DelBatchHeader(status, slot);
}

void AppendDetail(Status& status, int16_t slot, void* line, size_t length) {
  AppendDetails(status, slot, line, 1, length);
}

void AppendDetails(Status& status, int16_t slot, void* lines, size_t count, size_t length) {
  Slot* s = SlotOf(slot);
  if (s == nullptr || s->Bound == nullptr || (lines == nullptr && count > 0) ||
      length < sizeof(DetailLinks)) {
    status = kStatusBadArgument;
    return;
  }
  status = kStatusOk;
  if (count == 0) return;
  uint8_t* const first = static_cast<uint8_t*>(lines);
  auto lineAt = [&](size_t i) { return first + i * length; };
  BatchAnchor a = AnchorOf(*s);
  DetailControl c{};
  ReadControl(status, *s, c);
  if (status != kStatusOk) return;
  const int32_t last = a.LastDetail;
  if (!AnchorConsistent(a) || (last != 0 && !InFile(last, c))) {
    status = kStatusChainBroken;
    return;
  }
  if (count > static_cast<size_t>(INT16_MAX - a.DetailCount)) {  // the line count cannot go higher
    status = kStatusBadArgument;
    return;
  }
  // The present last line, read first so that a broken chain is found before any write.
  std::vector<uint8_t>& lastRecord = NeighbourBuffer();
  if (last != 0) {
    ReadRecord(status, s->DetailHandle, last, lastRecord.data());
    if (status != kStatusOk) return;
    if (LinksOf(lastRecord.data()).NextDetail != 0) {
      status = kStatusChainBroken;
      return;
    }
  }

  // The records the lines go to: the free list's first ones, in its order, then new ones.
  std::vector<int32_t> recnos;
  recnos.reserve(count);
  std::unordered_set<int32_t> reusedSet;
  std::vector<uint8_t>& scratch = ScratchBuffer();
  auto taken = [&](int32_t r) { return r == last || reusedSet.count(r) != 0; };
  int32_t head = c.FreeHead;
  while (head != 0 && recnos.size() < count) {
    ReadRecord(status, s->DetailHandle, head, scratch.data());
    if (status == kStatusNotFound) status = kStatusChainBroken;
    if (status != kStatusOk) return;
    DetailLinks f = LinksOf(scratch.data());
    int32_t next = f.NextDetail;
    int32_t tail = c.FreeTail;
    bool listAgrees = next == 0 ? head == tail : (head != tail && InFile(next, c) && next != head);
    if (!listAgrees || taken(head) || head == static_cast<int32_t>(a.FirstDetail)) {
      status = kStatusChainBroken;
      return;
    }
    // A free record keeps its old previous line; if that line still names it as its next,
    // the record is in a chain and must not be handed out. (The last line and the records
    // taken before it are about to name their successors here, never this record.)
    int32_t prev = f.PrevDetail;
    if (prev != head && InFile(prev, c) && !taken(prev)) {
      ReadRecord(status, s->DetailHandle, prev, scratch.data());
      if (status != kStatusOk) return;
      if (LinksOf(scratch.data()).NextDetail == head) {
        status = kStatusChainBroken;
        return;
      }
    }
    recnos.push_back(head);
    reusedSet.insert(head);
    head = next;
  }
  const size_t reused = recnos.size();
  for (int32_t r = c.RecordCount; recnos.size() < count; ++r) recnos.push_back(r);

  auto link = [&](size_t i) {
    DetailLinks l{};
    l.PrevDetail = i == 0 ? last : recnos[i - 1];
    l.NextDetail = i + 1 == count ? 0 : recnos[i + 1];
    LinksSet(lineAt(i), l);
  };
  // New records first: the file gives their numbers, which the links of the lines before
  // them need. They follow on from RecordCount; a control record that counts otherwise is
  // put right by the number the file gives the first.
  for (size_t i = reused; i < count; ++i) {
    link(i);
    int32_t recno = 0;
    RecAdd(status, s->DetailHandle, lineAt(i), recno);
    if (status != kStatusOk) return;
    if (recno == recnos[i]) continue;
    if (i != reused || recno < 1) {  // another writer appended in between
      status = kStatusChainBroken;
      return;
    }
    for (size_t j = reused; j < count; ++j) recnos[j] = recno + static_cast<int32_t>(j - reused);
    link(i);
    if (i + 1 < count) {
      RecWrite(status, s->DetailHandle, recno, lineAt(i));
      if (status != kStatusOk) return;
    }
  }
  for (size_t i = 0; i < reused; ++i) {
    link(i);
    RecWrite(status, s->DetailHandle, recnos[i], lineAt(i));
    if (status != kStatusOk) return;
  }
  if (last != 0) {
    DetailLinks l = LinksOf(lastRecord.data());
    l.NextDetail = recnos[0];
    LinksSet(lastRecord.data(), l);
    RecWrite(status, s->DetailHandle, last, lastRecord.data());
    if (status != kStatusOk) return;
  }
  c.FreeHead = head;
  if (head == 0) c.FreeTail = 0;
  if (reused < count) c.RecordCount = recnos.back() + 1;
  WriteControl(status, *s, c);
  if (status != kStatusOk) return;
  if (last != 0) {
    if (s->Cursor.CursorRec == last) s->Cursor.CursorNext = recnos[0];
  } else {
    a.FirstDetail = recnos[0];
  }
  a.LastDetail = recnos.back();
  a.DetailCount = static_cast<int16_t>(a.DetailCount + static_cast<int>(count));
  AnchorSet(*s, a);
}

Status HoldDetailControl(int16_t slot, const std::function<Status()>& work) {
  Slot* s = SlotOf(slot);
  if (s == nullptr || s->DetailHandle == kNoHandle || gControl.HeldBy != kNoHandle)
    return kStatusBadArgument;
  if (TransNumber() == 0) return kStatusTransaction;
  gControl.HeldBy = s->DetailHandle;
  // However work ends, the hold ends; a failure leaves the change unwritten, to the caller's
  // abort (a failure that ends the program abandons the transaction).
  struct LetGo {
    ~LetGo() {
      gControl.HeldBy = kNoHandle;
      if (gControl.Changed) ControlNoted(kStatusNotFound, kNoHandle);
    }
  } letGo;
  Status st = work();
  if (st == kStatusOk) FlushControl(st);
  return st;
}

Status WriteDetailsTogether(const std::function<Status()>& writes) {
  const bool opens = !InTransaction;
  Status st = ICTransBegin();
  if (st != kStatusOk) return st;
  st = writes();
  if (!opens) return st;
  if (st != kStatusOk) {
    ICTransAbort();
    return st;
  }
  return ICTransCommit();
}

void GetDetail(Status& status, int16_t slot, void* line, size_t length, int16_t mode,
               int16_t position, int32_t& recno) {
  recno = 0;
  Slot* s = SlotOf(slot);
  if (s == nullptr || s->Bound == nullptr || line == nullptr || length < sizeof(DetailLinks)) {
    status = kStatusBadArgument;
    return;
  }
  GetDetailInto(status, *s, line, mode, position, recno);
}

void UpdateDetail(Status& status, int16_t slot, void* line, size_t length, int16_t position) {
  Slot* s = SlotOf(slot);
  if (s == nullptr || s->Bound == nullptr || line == nullptr || length < sizeof(DetailLinks)) {
    status = kStatusBadArgument;
    return;
  }
  int32_t recno = 0;
  GetDetailInto(status, *s, ScratchBuffer().data(), kDetailAt, position, recno);
  if (status != kStatusOk) return;
  std::memcpy(line, ScratchBuffer().data(), sizeof(DetailLinks));
  RecWrite(status, s->DetailHandle, recno, line);
}

void DeleteDetail(Status& status, int16_t slot, int16_t position) {
  Slot* s = SlotOf(slot);
  if (s == nullptr || s->Bound == nullptr) {
    status = kStatusBadArgument;
    return;
  }
  int32_t recno = 0;
  GetDetailInto(status, *s, ScratchBuffer().data(), kDetailAt, position, recno);
  if (status != kStatusOk) return;
  DetailLinks l = LinksOf(ScratchBuffer().data());
  int32_t prev = l.PrevDetail;
  int32_t next = l.NextDetail;
  BatchAnchor a = AnchorOf(*s);
  if ((prev == 0) != (recno == static_cast<int32_t>(a.FirstDetail)) ||
      (next == 0) != (recno == static_cast<int32_t>(a.LastDetail))) {
    status = kStatusChainBroken;
    return;
  }
  // Both neighbours are read and checked before either is written.
  std::vector<uint8_t>& prevRecord = NeighbourBuffer();
  std::vector<uint8_t>& nextRecord = OtherNeighbourBuffer();
  if (prev != 0) {
    ReadLinked(status, *s, prev, recno, false, prevRecord.data());
    if (status != kStatusOk) return;
  }
  if (next != 0) {
    ReadLinked(status, *s, next, recno, true, nextRecord.data());
    if (status != kStatusOk) return;
  }
  if (prev == 0) {
    a.FirstDetail = next;
    ClearCursor(*s);
    if (next == 0) a.LastDetail = 0;
  } else {
    DetailLinks p = LinksOf(prevRecord.data());
    p.NextDetail = next;
    LinksSet(prevRecord.data(), p);
    RecWrite(status, s->DetailHandle, prev, prevRecord.data());
    if (status != kStatusOk) return;
    s->Cursor.CursorNext = next;
    s->Cursor.CursorPrev = p.PrevDetail;
    s->Cursor.CursorRec = prev;
    s->Cursor.CursorPos = static_cast<int16_t>(position - 1);
  }
  if (next == 0) {
    a.LastDetail = prev;
  } else {
    DetailLinks n = LinksOf(nextRecord.data());
    n.PrevDetail = prev;
    LinksSet(nextRecord.data(), n);
    RecWrite(status, s->DetailHandle, next, nextRecord.data());
    if (status != kStatusOk) {
      AnchorSet(*s, a);
      return;
    }
  }
  --a.DetailCount;
  AnchorSet(*s, a);
  const ChainEnds freed{recno, recno};
  FreeChains(status, *s, &freed, 1, false);
}

void FreeAllDetails(Status& status, int16_t slot) {
  Slot* s = SlotOf(slot);
  if (s == nullptr || s->Bound == nullptr) {
    status = kStatusBadArgument;
    return;
  }
  BatchAnchor a = AnchorOf(*s);
  if (!AnchorConsistent(a)) {
    status = kStatusChainBroken;
    return;
  }
  const ChainEnds chain{a.FirstDetail, a.LastDetail};
  FreeChains(status, *s, &chain, 1, true);
  if (status != kStatusOk) return;
  AnchorSet(*s, BatchAnchor{});
  ClearCursor(*s);
}

void FreeDetailChains(Status& status, int16_t slot, const BatchAnchor* chains, size_t count) {
  FreeDetailChains(status, slot, chains, nullptr, 0, count);
}

void FreeDetailChains(Status& status, int16_t slot, const BatchAnchor* chains,
                      const void* const* lastLines, size_t length, size_t count) {
  Slot* s = SlotOf(slot);
  if (s == nullptr || (chains == nullptr && count > 0) ||
      (lastLines != nullptr && (length < sizeof(DetailLinks) || length > kMaxRecordLength))) {
    status = kStatusBadArgument;
    return;
  }
  status = kStatusOk;
  if (count == 0) return;
  std::vector<ChainEnds> ends;
  ends.reserve(count);
  for (size_t i = 0; i < count; ++i) {
    if (!AnchorConsistent(chains[i])) {
      status = kStatusChainBroken;
      return;
    }
    ends.push_back({chains[i].FirstDetail, chains[i].LastDetail});
  }
  FreeChains(status, *s, ends.data(), ends.size(), true, lastLines, length);
}

void EndBatching(Status& status) { status = kStatusOk; }

void ExchangeBatchSlots(BatchSlotTable& table) { std::swap(gTable, table); }

BatchCursor BatchCursorOf(int16_t slot) {
  Slot* s = SlotOf(slot);
  return s == nullptr ? BatchCursor{} : s->Cursor;
}

uint64_t ICBatchReadCount() { return gReads; }
