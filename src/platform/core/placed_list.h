#pragma once
/// Lists of pointers whose items keep their own place in the list (-1 while
/// out of it), so an item joins and leaves in constant time. Leaving moves the
/// last item into the hole: the order is not kept. placeOf(item) returns the
/// item's place as an int&.
#include <vector>

namespace boxer {

template <class T, class PlaceOf>
void JoinPlaced(std::vector<T*>& list, T& item, PlaceOf placeOf) {
  int& place = placeOf(item);
  if (place >= 0) return;
  place = static_cast<int>(list.size());
  list.push_back(&item);
}

template <class T, class PlaceOf>
void LeavePlaced(std::vector<T*>& list, T& item, PlaceOf placeOf) {
  int& place = placeOf(item);
  if (place < 0) return;
  list[place] = list.back();
  placeOf(*list[place]) = place;
  list.pop_back();
  place = -1;
}

}  // namespace boxer
