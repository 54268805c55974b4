// The merge of newly read persons into a sorted list, made apart from the
// list it merges into.
#pragma once

namespace Tolvhus {

class CPersons;

// Makes into `merged` the list that listed.AddAndResort(added) would leave,
// with listed's sort order and kind, while `listed`, `added` and their
// persons are only read: so on another thread while nobody changes them.
void MergeSortedPersons(const CPersons& listed, const CPersons& added, CPersons& merged);

} // namespace Tolvhus
