/*
 * Tests a doubly linked list template and its safe iterators. They cover where insertions and
 * removals land, what copies share, and how a registered iterator follows removals, insertions,
 * sorting, clearing and the list's deletion. They also cover how its register of iterators grows,
 * how both sort algorithms order elements, and what stays unchanged when an element copy throws or
 * the heap is exhausted. Every test builds its own lists. The helpers read a list only through
 * forward and backward iterators or the raw pNext chain, so a broken link shows as a mismatch.
 */
#include "Include/Core/Utils/eC_TListDoubleLinked.h"

#include "tests/support/HeapBudgetGuard.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace
{
template <typename T>
std::vector<T> Contents(const eC_TListDoubleLinked<T>& list)
{
    std::vector<T> values;
    // The walk ends as soon as the iterator leaves the list, so an empty list gives an empty
    // vector.
    for (eC_TIterator<T> it = list.GetBegin(); it.IsInsideList(); ++it)
        values.push_back(*it);
    return values;
}

// Walks the chain backwards too, so that a broken prev link or last node shows.
template <typename T>
void ExpectConsistent(const eC_TListDoubleLinked<T>& list)
{
    // Going back from GetEnd uses the prev links and the last node, which a forward walk never
    // touches.
    std::vector<T> backwards;
    for (eC_TIterator<T> it = list.GetEnd(); it.IsInsideList(); --it)
        backwards.push_back(*it);
    std::reverse(backwards.begin(), backwards.end());
    // For "abc" the backward walk yields c, b, a, and reversed that must equal the forward a, b,
    // c.
    EXPECT_EQ(Contents(list), backwards);
    // GetQuantity is kept apart from the chain, so the walked length must match it.
    EXPECT_EQ(list.GetQuantity(), backwards.size());
}

// Returns the first node holding the value, or nullptr when none does; cases use it to place
// iterators and to hand nodes to Remove.
ListNode<char>* Find(const eC_TListDoubleLinked<char>& list, char value)
{
    for (ListNode<char>* node = list.GetFirstNode(); node; node = node->pNext)
    {
        if (node->value == value)
            return node;
    }
    return nullptr;
}

// Turns the contents into a string so each case can compare against a literal such as "abc".
std::string Text(const eC_TListDoubleLinked<char>& list)
{
    std::vector<char> values = Contents(list);
    return std::string(values.begin(), values.end());
}
}  // namespace

TEST(eC_TListDoubleLinked, InsertionsPlaceElementsWhereTheyBelong)
{
    typedef eC_TListDoubleLinked<char> List;
    struct Case
    {
        const char* name;
        // The builder both changes the list and may check return values itself, as the Remove
        // cases do.
        std::function<void(List&)> build;
        const char* expected;
    };
    const Case cases[] = {
        {"Add puts in front", [](List& l) { l.Add('1'); l.Add('2'); l.Add('3'); }, "321"},
        {"AddAtEnd appends", [](List& l) { l.AddAtEnd('1'); l.AddAtEnd('2'); l.AddAtEnd('3'); },
         "123"},
        {"AddAfter a middle node",
         [](List& l) {
             l.AddAtEnd('a'); l.AddAtEnd('c');
             eC_TIterator<char> it(Find(l, 'a'));
             l.AddAfter('b', it);
         },
         "abc"},
        {"AddAfter the last node",
         [](List& l) {
             l.AddAtEnd('a');
             eC_TIterator<char> it(Find(l, 'a'));
             l.AddAfter('b', it);
         },
         "ab"},
        {"AddBefore the first node",
         [](List& l) {
             l.AddAtEnd('b');
             eC_TIterator<char> it(Find(l, 'b'));
             l.AddBefore('a', it);
         },
         "ab"},
        {"AddAfter without a node appends",
         [](List& l) {
             l.AddAtEnd('a');
             // A default-constructed iterator stands on no node, and AddAfter then appends, giving
             // "az".
             eC_TIterator<char> none;
             l.AddAfter('z', none);
         },
         "az"},
        {"AddBefore without a node prepends",
         [](List& l) {
             l.AddAtEnd('a');
             eC_TIterator<char> none;
             l.AddBefore('z', none);
         },
         "za"},
        {"Remove value takes only the first match",
         [](List& l) {
             for (char c : std::string("xyxz"))
                 l.AddAtEnd(c);
             // Only the first 'x' of "xyxz" goes, leaving "yxz"; a value not present returns false
             // and changes nothing.
             EXPECT_TRUE(l.Remove('x'));
             EXPECT_FALSE(l.Remove('q'));
         },
         "yxz"},
        {"Remove first, last and middle nodes",
         [](List& l) {
             for (char c : std::string("abcde"))
                 l.AddAtEnd(c);
             EXPECT_TRUE(l.Remove(Find(l, 'a')));
             EXPECT_TRUE(l.Remove(Find(l, 'e')));
             EXPECT_TRUE(l.Remove(Find(l, 'c')));
             // A null node pointer is refused with false.
             EXPECT_FALSE(l.Remove(static_cast<ListNode<char>*>(nullptr)));
         },
         "bd"},
        {"Removing the only node empties the list",
         [](List& l) {
             l.Add('a');
             EXPECT_TRUE(l.Remove(l.GetFirstNode()));
             // Once the only node is gone, removing by value on the empty list returns false.
             EXPECT_FALSE(l.Remove('a'));
         },
         ""},
    };
    // A fresh list per case keeps one case's nodes out of the next.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        List list;
        c.build(list);
        EXPECT_EQ(c.expected, Text(list));
        ExpectConsistent(list);
    }
}

TEST(eC_TListDoubleLinked, CopyDuplicatesElementsButNotIterators)
{
    eC_TListDoubleLinked<int> list;
    for (int i = 1; i <= 3; ++i)
        list.AddAtEnd(i);
    // This iterator is registered with the source list, so the copies show whether registrations
    // travel with elements.
    eC_TSafeIterator<int> it = list.GetBeginSafe();

    eC_TListDoubleLinked<int> copy(list);
    eC_TListDoubleLinked<int> assigned;
    assigned.AddAtEnd(9);
    // The 9 held before is replaced, so assignment yields exactly 1, 2, 3.
    assigned = list;
    // Clearing the source after copying shows that both copies own their own nodes.
    list.RemoveAll();

    EXPECT_EQ((std::vector<int>{1, 2, 3}), Contents(copy));
    EXPECT_EQ((std::vector<int>{1, 2, 3}), Contents(assigned));
    // The copy starts with no registered iterators.
    EXPECT_EQ(0u, copy.GetIteratorCount());
    EXPECT_EQ(&list, it.GetList());
}

// Each step removes the node under the iterator; the iterator must still step to the following
// element, so all six values are seen once and in order.
TEST(eC_TSafeIterator, RemovingTheCurrentElementAtEveryStepVisitsEachOnce)
{
    eC_TListDoubleLinked<int> list;
    for (int i = 0; i < 6; ++i)
        list.AddAtEnd(i);
    std::vector<int> visited;
    for (eC_TSafeIterator<int> it = list.GetBeginSafe(); it.IsInsideList(); ++it)
    {
        visited.push_back(*it);
        list.Remove(it.GetNode());
    }
    EXPECT_EQ((std::vector<int>{0, 1, 2, 3, 4, 5}), visited);
    EXPECT_TRUE(list.IsEmpty());
}

// The iterator stands on one element of "ABC"; the list is changed under it.
TEST(eC_TSafeIterator, FollowsRemovalsAndInsertions)
{
    typedef eC_TListDoubleLinked<char> List;
    struct Case
    {
        const char* name;
        char start;
        std::function<void(List&)> change;
        char node, saveNext, savePrev;  // 0: none
        bool inside;
        char afterStep;  // where one step forward lands (0: off the list)
    };
    // Builds a change that removes each character in turn, each time only the first node holding
    // it.
    auto removeValues = [](const char* values) {
        return [values](List& l) {
            for (const char* v = values; *v; ++v)
                l.Remove(*v);
        };
    };
    // Builds a change that finds the node holding at and inserts value after it; insertBefore
    // below is the same on the other side.
    auto insertAfter = [](char at, char value) {
        return [at, value](List& l) {
            eC_TIterator<char> it(Find(l, at));
            l.AddAfter(value, it);
        };
    };
    auto insertBefore = [](char at, char value) {
        return [at, value](List& l) {
            eC_TIterator<char> it(Find(l, at));
            l.AddBefore(value, it);
        };
    };
    // In "own node removed" the iterator on B loses its node but keeps C and A as saved
    // neighbours, is not inside, and one step lands on C. "first node removed" shows that inside
    // can be true with no node, as long as a saved next exists.
    const Case cases[] = {
        {"unchanged", 'B', [](List&) {}, 'B', 'C', 'A', true, 'C'},
        {"next removed", 'B', removeValues("C"), 'B', 0, 'A', true, 0},
        {"previous removed", 'B', removeValues("A"), 'B', 'C', 0, true, 'C'},
        {"own node removed", 'B', removeValues("B"), 0, 'C', 'A', false, 'C'},
        {"own node, then its neighbours removed", 'B', removeValues("BAC"), 0, 0, 0, false, 0},
        {"first node removed under it", 'A', removeValues("A"), 0, 'B', 0, true, 'B'},
        {"last node removed under it", 'C', removeValues("C"), 0, 0, 'B', false, 0},
        {"inserted before it", 'B', insertBefore('B', 'x'), 'B', 'C', 'x', true, 'C'},
        {"inserted after it", 'B', insertAfter('B', 'x'), 'B', 'x', 'A', true, 'x'},
        {"inserted elsewhere", 'A', insertAfter('B', 'x'), 'A', 'B', 0, true, 'B'},
        {"inserted into the gap of its removed node", 'B',
         [&](List& l) {
             // B is removed first, then x lands in its gap after A; the iterator adopts x as its
             // node, with C and A around it.
             l.Remove('B');
             insertAfter('A', 'x')(l);
         },
         'x', 'C', 'A', true, 'C'},
        {"list cleared", 'B', [](List& l) { l.RemoveAll(); }, 0, 0, 0, false, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        List list;
        for (char v : std::string("ABC"))
            list.AddAtEnd(v);
        // Built from the list and a node, so the iterator is registered and is told of the change
        // that follows.
        eC_TSafeIterator<char> it(&list, Find(list, c.start));
        c.change(list);
        // The chain is checked before the iterator, so a broken list is reported apart from a
        // wrong iterator.
        ExpectConsistent(list);

        // A null node maps to 0 so it compares with the table's "none" entries.
        auto value = [](ListNode<char>* node) { return node ? node->value : 0; };
        EXPECT_EQ(c.node, value(it.GetNode()));
        EXPECT_EQ(c.saveNext, value(it.GetSaveNextNode()));
        EXPECT_EQ(c.savePrev, value(it.GetSavePrevNode()));
        EXPECT_EQ(c.inside, it.IsInsideList());
        ++it;
        EXPECT_EQ(c.afterStep, value(it.GetNode()));
    }
}

TEST(eC_TSafeIterator, BegunOnAnEmptyListStandsOnTheFirstElementAdded)
{
    eC_TListDoubleLinked<int> list;
    eC_TSafeIterator<int> it = list.GetBeginSafe();
    EXPECT_FALSE(it.IsInsideList());
    // With no element under it, dereferencing throws an int.
    EXPECT_THROW(*it, int);
    // An iterator begun on an empty list takes the first element added.
    list.Add(7);
    ASSERT_TRUE(it.IsInsideList());
    EXPECT_EQ(7, *it);
}

TEST(eC_TSafeIterator, SortInvalidatesPositionsOnlyWhenThereIsSomethingToSort)
{
    eC_TListDoubleLinked<int> one;
    one.Add(1);
    eC_TSafeIterator<int> onOne = one.GetBeginSafe();
    // With a single element nothing moves, and the iterator keeps its node.
    one.Sort(true);
    EXPECT_EQ(one.GetFirstNode(), onOne.GetNode());

    eC_TListDoubleLinked<int> two;
    two.AddAtEnd(2);
    two.AddAtEnd(1);
    eC_TSafeIterator<int> onTwo = two.GetBeginSafe();
    eC_TSafeIterator<int> other = two.GetEndSafe();
    // Sorting two elements by merge sort clears the node of every registered iterator, the begin
    // and end ones alike, but keeps their list.
    two.Sort(false);
    for (eC_TSafeIterator<int>* it : {&onTwo, &other})
    {
        EXPECT_EQ(nullptr, it->GetNode());
        EXPECT_FALSE(it->IsInsideList());
        EXPECT_EQ(&two, it->GetList());
    }
    EXPECT_EQ((std::vector<int>{1, 2}), Contents(two));
}

TEST(eC_TSafeIterator, RegisterGrowsInStepsOfFiveAndFollowsSetList)
{
    eC_TListDoubleLinked<int> a;
    eC_TListDoubleLinked<int> b;
    a.Add(1);
    std::vector<eC_TSafeIterator<int>> iterators;
    // Reserving first keeps the vector from reallocating during the five emplacements, so each
    // iterator object stays where it was built.
    iterators.reserve(5);
    for (int i = 0; i < 5; ++i)
        iterators.emplace_back(&a, a.GetFirstNode());
    EXPECT_EQ(5u, a.GetIteratorCount());
    EXPECT_EQ(5u, a.GetIteratorCapacity());
    {
        // The sixth registration overflows a register of 5 and grows it to 10.
        eC_TSafeIterator<int> sixth = a.GetBeginSafe();
        EXPECT_EQ(6u, a.GetIteratorCount());
        EXPECT_EQ(10u, a.GetIteratorCapacity());
    }
    // Unregistering on destruction lowers the count, but the capacity stays at 10.
    EXPECT_EQ(5u, a.GetIteratorCount());
    EXPECT_EQ(10u, a.GetIteratorCapacity());

    iterators[2].SetList(&b);
    // Moving to the same list twice registers it only once, so b counts 1 and a drops to 4.
    iterators[2].SetList(&b);
    EXPECT_EQ(4u, a.GetIteratorCount());
    EXPECT_EQ(1u, b.GetIteratorCount());
    EXPECT_EQ(&b, iterators[2].GetList());
    // Its node belonged to the other list.
    EXPECT_EQ(nullptr, iterators[2].GetNode());

    // Moving to no list unregisters it from b and leaves a untouched.
    iterators[2].SetList(nullptr);
    EXPECT_EQ(nullptr, iterators[2].GetList());
    EXPECT_EQ(4u, a.GetIteratorCount());
    EXPECT_EQ(0u, b.GetIteratorCount());

    // The ones left in the register are still told about changes.
    a.Remove(1);
    // Removing the value 1 reaches every iterator still in a's register and clears their node.
    for (const eC_TSafeIterator<int>& it : iterators)
        EXPECT_EQ(nullptr, it.GetNode());
}

TEST(eC_TSafeIterator, OutlivesItsList)
{
    eC_TListDoubleLinked<int>* list = new eC_TListDoubleLinked<int>;
    for (int i = 0; i < 3; ++i)
        list->AddAtEnd(i);
    eC_TSafeIterator<int> first = list->GetBeginSafe();
    eC_TSafeIterator<int> last = list->GetEndSafe();
    // The copy also counts as registered, since deleting the list clears it too.
    eC_TSafeIterator<int> copy(first);
    delete list;
    for (eC_TSafeIterator<int>* it : {&first, &last, &copy})
    {
        EXPECT_EQ(nullptr, it->GetList());
        EXPECT_EQ(nullptr, it->GetNode());
        EXPECT_FALSE(it->IsInsideList());
        // Stepping an iterator whose list is gone keeps it outside the list.
        ++*it;
        EXPECT_FALSE(it->IsInsideList());
    }
    // Destroying the iterators afterwards must not reach into the freed list.
}

namespace
{
// Only key takes part in ordering; tag tells apart elements with equal keys, so stability can be
// seen.
struct Keyed
{
    int key;
    char tag;
    bool operator==(const Keyed& other) const { return key == other.key && tag == other.tag; }
};

// A strict less-than on the key alone, so equal keys compare as unordered.
bool KeyBefore(Keyed a, Keyed b)
{
    return a.key < b.key;
}

std::vector<Keyed> SortedCopy(std::vector<Keyed> values, bool quick)
{
    eC_TListDoubleLinked<Keyed> list;
    for (const Keyed& v : values)
        list.AddAtEnd(v);
    // Sort must report success, and the sorted chain must still be consistent in both directions.
    EXPECT_TRUE(list.Sort(quick, KeyBefore));
    ExpectConsistent(list);
    return Contents(list);
}
}  // namespace

// Merge sort must match std::stable_sort exactly: {2a, 1b, 2c} gives {1b, 2a, 2c}. Quicksort only
// has to order the keys, since equal keys may swap.
TEST(eC_TListDoubleLinked, MergeSortIsStableAndQuicksortOrders)
{
    const std::vector<std::vector<Keyed>> inputs = {
        {{2, 'a'}, {1, 'b'}, {2, 'c'}},
        {{1, 'a'}, {1, 'b'}},
        {{3, 'a'}, {2, 'b'}, {1, 'c'}, {2, 'd'}, {3, 'e'}, {1, 'f'}, {0, 'g'}},
        {{5, 'a'}, {5, 'b'}, {5, 'c'}, {5, 'd'}, {5, 'e'}},
        {{9, 'a'}, {8, 'b'}, {7, 'c'}, {6, 'd'}, {5, 'e'}, {4, 'f'}, {3, 'g'}, {2, 'h'}},
    };
    for (const std::vector<Keyed>& input : inputs)
    {
        std::vector<Keyed> expected = input;
        std::stable_sort(expected.begin(), expected.end(),
                         [](const Keyed& a, const Keyed& b) { return a.key < b.key; });
        // Passing false selects merge sort.
        EXPECT_EQ(expected, SortedCopy(input, false));

        std::vector<Keyed> quick = SortedCopy(input, true);
        ASSERT_EQ(expected.size(), quick.size());
        for (size_t i = 0; i < quick.size(); ++i)
            EXPECT_EQ(expected[i].key, quick[i].key);
        // The quicksort result must hold the same elements as the input, with none lost or
        // duplicated.
        EXPECT_TRUE(std::is_permutation(quick.begin(), quick.end(), input.begin()));
    }
}

TEST(eC_TListDoubleLinked, SortsWithTheElementOperatorsWhenGivenNoComparison)
{
    const std::vector<int> input = {5, -1, 3, 3, 0, 9, -7, 2, 2, 8, 1};
    std::vector<int> expected = input;
    std::sort(expected.begin(), expected.end());
    for (bool quick : {true, false})
    {
        SCOPED_TRACE(quick ? "quicksort" : "merge sort");
        eC_TListDoubleLinked<int> list;
        for (int v : input)
            list.AddAtEnd(v);
        // With no comparison given, the elements' own ordering is used, by each algorithm in turn.
        EXPECT_TRUE(list.Sort(quick));
        EXPECT_EQ(expected, Contents(list));
        ExpectConsistent(list);
    }
}

TEST(eC_TListDoubleLinked, QuicksortStaysInsideTheArrayWithANonStrictComparison)
{
    eC_TListDoubleLinked<int> list;
    for (int v : {3, 3, 3, 1, 3, 3})
        list.AddAtEnd(v);
    // A <= comparison says true for equal keys; the test checks only that all six elements survive
    // and the chain stays consistent, not their order.
    list.Sort(true, [](int a, int b) { return a <= b; });
    std::vector<int> values = Contents(list);
    EXPECT_EQ(6u, values.size());
    ExpectConsistent(list);
}

namespace
{
// Assignment throws for one chosen value.
struct Fragile
{
    int value = 0;
    Fragile() = default;
    explicit Fragile(int v) : value(v) {}
    // Constructing with a negative value works; only assignment from it throws that value as an
    // int.
    Fragile& operator=(const Fragile& other)
    {
        if (other.value < 0)
            throw other.value;
        value = other.value;
        return *this;
    }
};
}  // namespace

TEST(eC_TListDoubleLinked, ElementThatFailsToCopyLeavesTheListUnchanged)
{
    eC_TListDoubleLinked<Fragile> list;
    list.AddAtEnd(Fragile(1));
    eC_TSafeIterator<Fragile> it = list.GetBeginSafe();
    // The list assigns the element into its node, so the throw comes from inside Add and
    // propagates to the caller.
    EXPECT_THROW(list.Add(Fragile(-1)), int);
    EXPECT_THROW(list.AddAtEnd(Fragile(-2)), int);
    EXPECT_EQ(1u, list.GetQuantity());
    // First and last are still the single original node.
    EXPECT_EQ(list.GetFirstNode(), list.GetLastNode());
    // The iterator's saved neighbours stay null, so no link to the failed node is left behind.
    EXPECT_EQ(nullptr, it.GetSaveNextNode());
    EXPECT_EQ(nullptr, it.GetSavePrevNode());
    // The freed node would be reported as a leak by the sanitizer.
}

TEST(eC_TListDoubleLinked, ExhaustedHeapRefusesInsertionsAndRegistration)
{
    eC_TListDoubleLinked<int> list;
    list.Add(1);
    std::vector<eC_TSafeIterator<int>> full;
    full.reserve(5);
    for (int i = 0; i < 5; ++i)
        full.emplace_back(&list, list.GetFirstNode());
    // The register is full, so the next registration needs memory to grow.
    ASSERT_EQ(list.GetIteratorCount(), list.GetIteratorCapacity());

    HeapBudgetGuard budget;
    budget.Exhaust();
    // On a dry heap, Add and AddAtEnd report failure by returning false rather than throwing.
    bool added = list.Add(2);
    bool appended = list.AddAtEnd(3);
    // An iterator the list cannot register would miss the removal of its node.
    eC_TSafeIterator<int> unregistered(&list, list.GetFirstNode());
    // The heap comes back before the expectations, which then run with normal memory.
    budget.Restore();

    EXPECT_FALSE(added);
    EXPECT_FALSE(appended);
    EXPECT_EQ((std::vector<int>{1}), Contents(list));
    // An iterator that could not be registered ends up with no list and no node.
    EXPECT_EQ(nullptr, unregistered.GetList());
    EXPECT_EQ(nullptr, unregistered.GetNode());
    EXPECT_FALSE(unregistered.IsInsideList());
    // The failed registration left the count at 5.
    EXPECT_EQ(5u, list.GetIteratorCount());
}
