/*
 * Typed calls such as Add, get_Item and Remove go to the shared hash core, which answers with slot
 * numbers that this code turns into keys, values or pairs. Every walk starts at position -1 and
 * steps with NextEntry, whether it serves an enumerator, a range loop, a key or value view, or a
 * copy into an array. Walks that hand control back to the caller compare the dictionary's version
 * with the one they started from and raise when it has moved. Untyped callers come in through
 * private static functions that check and convert boxed keys, then use the same typed methods.
 */
#pragma once

#include "Platform/ScriptRuntime/Corlib/CollectionEnumerator.h"
#include "Platform/ScriptRuntime/Corlib/HashCore.h"

// System.Collections.Generic.Dictionary`2 over the shared hash table: pairs enumerate in insertion order
// (removed slots are reused by later additions). It is also a non-generic IDictionary of boxed keys and values.
// Its declared fields are the buckets, the entries (hash, next, key and value each), the comparer and the counts.

namespace System::Collections::Generic
{

// Not a template, so the raising code is shared by all instantiations. It does not return, which
// lets Add carry on knowing that its slot is new.
[[noreturn]] void RaiseDuplicateKey();

// Enumerators and range loops build a fresh pair for each entry, so changing a pair they gave out
// leaves the dictionary as it was.
template <class K, class V>
struct KeyValuePair
{
    SCRIPT_GENERIC_STRUCT(KeyValuePair, "System.Collections.Generic", "KeyValuePair", ScriptRuntime::GetCorlibImage)

    K key;
    V value;

    K get_Key() const { return key; }
    V get_Value() const { return value; }

    // "[key, value]"
    static String* PairToString(KeyValuePair* pair);
    static void DefineScriptClass(ScriptRuntime::ClassBuilder<KeyValuePair>& builder)
    {
        builder.template Field<&KeyValuePair::key>("key", ScriptRuntime::kFieldPrivate);
        builder.template Field<&KeyValuePair::value>("value", ScriptRuntime::kFieldPrivate);
        builder.template Method<&KeyValuePair::get_Key>("get_Key");
        builder.template Method<&KeyValuePair::get_Value>("get_Value");
        // PairToString is static and takes the pair by pointer; OverrideFunction registers it as
        // the script type's ToString.
        builder.template OverrideFunction<&KeyValuePair::PairToString>("ToString");
    }
};

// Takes both parts as objects, so the text is put together in one ordinary function while only the
// conversion to objects is compiled per K and V.
String* FormatPair(Object* key, Object* value);

template <class K, class V>
String* KeyValuePair<K, V>::PairToString(KeyValuePair* pair)
{
    return FormatPair(ScriptRuntime::ToObject(pair->key), ScriptRuntime::ToObject(pair->value));
}

// Declared ahead because the enumerator and both views keep a pointer to it and call it. Their
// member bodies are templates, instantiated once the full class is known.
template <class K, class V>
class Dictionary;

// The enumerator of a dictionary's pairs; as the dictionary's IDictionary enumerator its Current is a
// DictionaryEntry, else a KeyValuePair.
template <class K, class V>
class DictionaryEnumerator : public Object,
                             public Collections::IDictionaryEnumerator,
                             public Generic::IEnumerator<KeyValuePair<K, V>>,
                             public IDisposable
{
    SCRIPT_GENERIC_CLASS(DictionaryEnumerator, "System.Collections.Generic", "DictionaryEnumerator",
                         ScriptRuntime::GetCorlibImage, Object)
public:
    using Pair = KeyValuePair<K, V>;
    // Starts before the first pair, so MoveNext must run before there is a current one. The
    // version is taken here: a change made between creating the enumerator and the first MoveNext
    // already raises.
    DictionaryEnumerator(Dictionary<K, V>* dictionary, bool entries)
        : m_Dictionary(dictionary), m_Position(-1), m_Version(dictionary->Version()), m_Current(), m_Valid(false),
          m_Entries(entries)
    {
    }

    bool MoveNext()
    {
        // Checked before stepping, since after a change the saved position may no longer stand for
        // the same place in the order.
        if (m_Dictionary->Version() != m_Version)
            ScriptRuntime::RaiseCollectionModified();
        // NextEntry moves m_Position itself and returns false past the last entry. With live
        // entries in slots 0 and 2 and slot 1 free, the position goes -1, 0, 2, and the third call
        // fails.
        m_Valid = m_Dictionary->NextEntry(m_Position);
        // The pair is copied out, so Current keeps its contents until the next step. At the end it
        // is replaced by a default pair, which drops the references to the last key and value.
        m_Current = m_Valid ? Pair{m_Dictionary->KeyAt(m_Position), m_Dictionary->ValueAt(m_Position)} : Pair();
        return m_Valid;
    }
    // Unlike the object-returning getters this does not check the position: before the first
    // MoveNext and after the end it gives a default pair.
    Pair get_Current() { return m_Current; }
    Object* CurrentObject()
    {
        // Raises unless the last MoveNext found a pair, so a default pair is not boxed as if it
        // were an entry.
        Positioned();
        if (m_Entries)
            return ScriptRuntime::Box(get_Entry());
        return ScriptRuntime::Box(m_Current);
    }
    // The comma operator runs the position check first, then yields the converted key.
    Object* get_Key() { return Positioned(), ScriptRuntime::ToObject(m_Current.key); }
    Object* get_Value() { return Positioned(), ScriptRuntime::ToObject(m_Current.value); }
    Collections::DictionaryEntry get_Entry()
    {
        Positioned();
        return {ScriptRuntime::ToObject(m_Current.key), ScriptRuntime::ToObject(m_Current.value)};
    }
    void Reset()
    {
        // m_Version is left as it was, so Reset cannot revive an enumerator whose dictionary has
        // changed; a new one has to be made.
        if (m_Dictionary->Version() != m_Version)
            ScriptRuntime::RaiseCollectionModified();
        m_Position = -1;
        m_Valid = false;
        m_Current = Pair();
    }
    // Nothing to release: the enumerator holds only a pointer to the dictionary and a copied pair.
    void Dispose() {}

    static void DefineScriptClass(ScriptRuntime::ClassBuilder<DictionaryEnumerator>& builder)
    {
        using namespace ScriptRuntime;
        builder.template Implements<Collections::IDictionaryEnumerator>();
        builder.template Implements<Generic::IEnumerator<Pair>>();
        builder.template Implements<IDisposable>();
        builder.template Field<&DictionaryEnumerator::m_Dictionary>("dictionary", kFieldPrivate);
        builder.template Field<&DictionaryEnumerator::m_Current>("current", kFieldPrivate);
        builder.template Method<&DictionaryEnumerator::MoveNext>("MoveNext");
        builder.template Method<&DictionaryEnumerator::get_Current>("get_Current");
        // Registered under the interface's full name because get_Current is already taken by the
        // typed version. Callers of the untyped interface get the boxed, position-checked result.
        builder.template Method<&DictionaryEnumerator::CurrentObject>("System.Collections.IEnumerator.get_Current",
                                                                        kMethodPrivate);
        builder.template Method<&DictionaryEnumerator::get_Key>("get_Key");
        builder.template Method<&DictionaryEnumerator::get_Value>("get_Value");
        builder.template Method<&DictionaryEnumerator::get_Entry>("get_Entry");
        builder.template Method<&DictionaryEnumerator::Reset>("Reset");
        builder.template Method<&DictionaryEnumerator::Dispose>("Dispose");
    }

private:
    // m_Valid is false before the first MoveNext, after the last pair and after Reset; all three
    // cases raise here.
    void Positioned() const
    {
        if (!m_Valid)
            ScriptRuntime::RaiseEnumerationNotPositioned();
    }

    Dictionary<K, V>* m_Dictionary;
    int32_t m_Position;
    int32_t m_Version;
    Pair m_Current;
    bool m_Valid;
    // Chosen at creation and not changed later: true makes CurrentObject box a DictionaryEntry,
    // false a KeyValuePair. The typed get_Current ignores it.
    bool m_Entries;
};

// The live view of a dictionary's keys (Keys) or values (Values), in the dictionary's order.
template <class K, class V>
class KeyCollection : public Object, public Collections::ICollection, public Generic::IEnumerable<K>
{
    SCRIPT_GENERIC_CLASS(KeyCollection, "System.Collections.Generic", "KeyCollection", ScriptRuntime::GetCorlibImage,
                         Object)
public:
    using Enumerator = CollectionEnumerator<KeyCollection, K>;
    // Copies nothing: the view keeps only the dictionary pointer, so keys added or removed later
    // show up in it.
    explicit KeyCollection(Dictionary<K, V>* dictionary) : m_Dictionary(dictionary) {}

    int32_t get_Count() { return m_Dictionary->get_Count(); }
    Enumerator* GetEnumerator() { return ScriptRuntime::New<Enumerator>(this); }
    void CopyTo(Array* array, int32_t index) { m_Dictionary->CopyKeysTo(array, index); }
    // -1 means before the first key, the same starting position that NextEntry expects everywhere
    // else.
    CheckedIterator<KeyCollection, K> begin() { return {this, -1}; }
    CheckedIterator<KeyCollection, K> end() { return {this, CheckedIterator<KeyCollection, K>::kEnd}; }
    // The version is the dictionary's, as the view has no state of its own to change. Adding a
    // value type or key through the dictionary therefore counts against walks over this view too.
    int32_t EnumerationVersion() const { return m_Dictionary->Version(); }
    bool EnumerationNext(int32_t& position) { return m_Dictionary->NextEntry(position); }
    // A reference into the dictionary's own entry, not a copy. Writing another key through it
    // would leave the entry filed under the old key's hash, where lookups of the new key would
    // miss it.
    K& EnumerationAt(int32_t position) { return m_Dictionary->KeyAt(position); }

    static void DefineScriptClass(ScriptRuntime::ClassBuilder<KeyCollection>& builder)
    {
        builder.template Implements<Collections::ICollection>();
        builder.template Implements<Generic::IEnumerable<K>>();
        builder.template Field<&KeyCollection::m_Dictionary>("dictionary", ScriptRuntime::kFieldPrivate);
        builder.template Method<&KeyCollection::get_Count>("get_Count");
        builder.template Method<&KeyCollection::CopyTo>("CopyTo");
        builder.template Method<&KeyCollection::GetEnumerator>("GetEnumerator");
    }

private:
    Dictionary<K, V>* m_Dictionary;
};

// The counterpart of KeyCollection, differing only in calling ValueAt and CopyValuesTo. Changes to
// how one view walks or counts usually belong in the other as well.
template <class K, class V>
class ValueCollection : public Object, public Collections::ICollection, public Generic::IEnumerable<V>
{
    SCRIPT_GENERIC_CLASS(ValueCollection, "System.Collections.Generic", "ValueCollection",
                         ScriptRuntime::GetCorlibImage, Object)
public:
    using Enumerator = CollectionEnumerator<ValueCollection, V>;
    explicit ValueCollection(Dictionary<K, V>* dictionary) : m_Dictionary(dictionary) {}

    int32_t get_Count() { return m_Dictionary->get_Count(); }
    Enumerator* GetEnumerator() { return ScriptRuntime::New<Enumerator>(this); }
    void CopyTo(Array* array, int32_t index) { m_Dictionary->CopyValuesTo(array, index); }
    CheckedIterator<ValueCollection, V> begin() { return {this, -1}; }
    CheckedIterator<ValueCollection, V> end() { return {this, CheckedIterator<ValueCollection, V>::kEnd}; }
    int32_t EnumerationVersion() const { return m_Dictionary->Version(); }
    bool EnumerationNext(int32_t& position) { return m_Dictionary->NextEntry(position); }
    // Writing through this reference changes the stored value without touching the version,
    // whereas set_Item raises the version on an overwrite and so ends running enumerations.
    V& EnumerationAt(int32_t position) { return m_Dictionary->ValueAt(position); }

    static void DefineScriptClass(ScriptRuntime::ClassBuilder<ValueCollection>& builder)
    {
        builder.template Implements<Collections::ICollection>();
        builder.template Implements<Generic::IEnumerable<V>>();
        builder.template Field<&ValueCollection::m_Dictionary>("dictionary", ScriptRuntime::kFieldPrivate);
        builder.template Method<&ValueCollection::get_Count>("get_Count");
        builder.template Method<&ValueCollection::CopyTo>("CopyTo");
        builder.template Method<&ValueCollection::GetEnumerator>("GetEnumerator");
    }

private:
    Dictionary<K, V>* m_Dictionary;
};

// The typed methods are the public C++ and script surface; the Object... functions at the end are
// the boxed IDictionary surface over them. Slot storage, hashing and the version counter come from
// HashCore.
template <class K, class V>
class Dictionary : public Object,
                   public Collections::IDictionary,
                   public Generic::IEnumerable<KeyValuePair<K, V>>,
                   public Detail::HashCore<K, V>
{
    SCRIPT_GENERIC_CLASS(Dictionary, "System.Collections.Generic", "Dictionary", ScriptRuntime::GetCorlibImage,
                         Object)
    using Core = Detail::HashCore<K, V>;

public:
    using Pair = KeyValuePair<K, V>;
    using Enumerator = DictionaryEnumerator<K, V>;

    Dictionary() = default;
    explicit Dictionary(int32_t capacity) { Core::Reserve(capacity); }
    explicit Dictionary(Generic::IEqualityComparer<K>* comparer) { Core::SetComparer(comparer); }
    // The comparer is set while the table is still empty. Keys filed under one comparer's hashes
    // could not be found reliably with another's.
    Dictionary(int32_t capacity, Generic::IEqualityComparer<K>* comparer)
    {
        Core::Reserve(capacity);
        Core::SetComparer(comparer);
    }
    // A copy of the other dictionary's pairs (with the default comparer).
    explicit Dictionary(Dictionary* other)
    {
        if (!other)
            ScriptRuntime::RaiseArgumentNullException("dictionary");
        // Room for all live pairs is asked for up front, so the copy need not grow step by step.
        Core::Reserve(other->get_Count());
        // Goes through Add, so it raises if the default comparer finds two source keys equal that
        // the source's own comparer kept apart. Free slots of the source are not carried over.
        other->ForEach([this](const K& key, const V& value) { Add(key, value); });
    }

    int32_t get_Count() const { return Core::Count(); }
    Generic::IEqualityComparer<K>* get_Comparer() { return Core::Comparer(); }

    void Add(K key, V value)
    {
        bool added = false;
        // One lookup serves both the duplicate test and the insertion. When the key exists, added
        // stays false and Add raises before the value is written, so the old value survives.
        const int32_t entry = Core::FindOrAdd(key, added);
        if (!added)
            RaiseDuplicateKey();
        Core::ValueAt(entry) = value;
    }
    void set_Item(K key, V value)
    {
        bool added = false;
        const int32_t entry = Core::FindOrAdd(key, added);
        Core::ValueAt(entry) = value;
        // Overwriting adds no entry, so the version is raised here by hand. Even d[k] = v for an
        // existing k inside a loop over d makes the next step raise.
        if (!added)
            ++this->m_Version;
    }
    V get_Item(K key)
    {
        // A negative slot means the key is absent. A missing key raises here, while TryGetValue
        // and the boxed ObjectGetItem report it without raising.
        const int32_t entry = Core::FindEntry(key);
        if (entry < 0)
            ScriptRuntime::RaiseKeyNotFoundException();
        return Core::ValueAt(entry);
    }
    bool TryGetValue(K key, V& value)
    {
        const int32_t entry = Core::FindEntry(key);
        // The output is written on both paths: a miss stores V(), so whatever the caller had in
        // value is lost.
        value = entry < 0 ? V() : Core::ValueAt(entry);
        return entry >= 0;
    }
    bool ContainsKey(K key) { return Core::FindEntry(key) >= 0; }
    bool ContainsValue(V value)
    {
        // Values are not hashed, so this visits entries one by one until a match, and all of them
        // when there is none. NextEntry does the stepping in the loop condition, which is why the
        // third clause is empty.
        for (int32_t i = -1; Core::NextEntry(i);)
            if (ScriptRuntime::ElementEquals(Core::ValueAt(i), value))
                return true;
        return false;
    }
    bool Remove(K key) { return Core::RemoveKey(key); }
    void Clear() { Core::ClearAll(); }

    KeyCollection<K, V>* get_Keys()
    {
        // Made on first request and then kept, so repeated calls return the same object. It can be
        // reused after changes because the view reads the dictionary live.
        if (!m_KeyView)
            m_KeyView = ScriptRuntime::New<KeyCollection<K, V>>(this);
        return m_KeyView;
    }
    ValueCollection<K, V>* get_Values()
    {
        if (!m_ValueView)
            m_ValueView = ScriptRuntime::New<ValueCollection<K, V>>(this);
        return m_ValueView;
    }
    // false selects KeyValuePair for the untyped Current; EntryEnumerator passes true for the
    // IDictionary form.
    Enumerator* GetEnumerator() { return ScriptRuntime::New<Enumerator>(this, false); }

    // Range loops give the pairs by value ("for (auto [key, value] : *dictionary)"), checked like the enumerator.
    class PairIterator
    {
    public:
        PairIterator(Dictionary* owner, int32_t position) : m_Owner(owner), m_Position(position)
        {
            m_Version = owner->Version();
            // Only begin's -1 is advanced to the first entry; end passes kEnd, which is not
            // negative and stays put. For an empty dictionary begin becomes kEnd too, so the loop
            // body does not run.
            if (position < 0 && !owner->NextEntry(m_Position))
                m_Position = kEnd;
        }
        Pair operator*() const { return Pair{m_Owner->KeyAt(m_Position), m_Owner->ValueAt(m_Position)}; }
        PairIterator& operator++()
        {
            // Runs after each loop body, the last one included, so adding a key while on the final
            // pair still raises instead of ending the loop quietly.
            if (m_Owner->Version() != m_Version)
                ScriptRuntime::RaiseCollectionModified();
            if (!m_Owner->NextEntry(m_Position))
                m_Position = kEnd;
            return *this;
        }
        // Compares positions only, so iterators of two different dictionaries must not be mixed.
        bool operator!=(const PairIterator& other) const { return m_Position != other.m_Position; }
        bool operator==(const PairIterator& other) const { return m_Position == other.m_Position; }
        // No slot can have this number, as an array indexed by int32_t ends below it.
        static constexpr int32_t kEnd = INT32_MAX;

    private:
        Dictionary* m_Owner;
        int32_t m_Position;
        int32_t m_Version;
    };
    PairIterator begin() { return PairIterator(this, -1); }
    PairIterator end() { return PairIterator(this, PairIterator::kEnd); }

    // Visits every pair in enumeration order; raises when the visit changes the dictionary.
    template <class F>
    void ForEach(F visit)
    {
        const int32_t version = this->m_Version;
        for (int32_t i = -1; Core::NextEntry(i);)
        {
            // The visitor gets references into the entries. One that takes the value by reference
            // can edit it in place without raising, since only the version is watched.
            visit(Core::KeyAt(i), Core::ValueAt(i));
            // Checked before NextEntry runs again, so the walk does not go on through a table the
            // visitor has altered.
            if (version != this->m_Version)
                ScriptRuntime::RaiseCollectionModified();
        }
    }

    void CopyKeysTo(Array* array, int32_t index)
    {
        CopyPartTo(array, index, [this](int32_t entry) { return Core::KeyAt(entry); });
    }
    void CopyValuesTo(Array* array, int32_t index)
    {
        CopyPartTo(array, index, [this](int32_t entry) { return Core::ValueAt(entry); });
    }

    static void DefineScriptClass(ScriptRuntime::ClassBuilder<Dictionary>& builder)
    {
        using namespace ScriptRuntime;
        builder.template Implements<Collections::IDictionary>();
        builder.template Implements<Generic::IEnumerable<Pair>>();
        builder.template Field<&Dictionary::m_Buckets>("_buckets", kFieldPrivate);
        builder.template Field<&Dictionary::m_Entries>("_entries", kFieldPrivate);
        builder.template Field<&Dictionary::m_Comparer>("_comparer", kFieldPrivate);
        builder.template Field<&Dictionary::m_Count>("_count", kFieldPrivate);
        builder.template Field<&Dictionary::m_FreeList>("_freeList", kFieldPrivate);
        builder.template Field<&Dictionary::m_FreeCount>("_freeCount", kFieldPrivate);
        builder.template Field<&Dictionary::m_Version>("_version", kFieldPrivate);
        // The cached views are left out of serialization; get_Keys and get_Values make them again
        // when they are null.
        builder.template Field<&Dictionary::m_KeyView>("_keyView", kFieldPrivate | kFieldNotSerialized);
        builder.template Field<&Dictionary::m_ValueView>("_valueView", kFieldPrivate | kFieldNotSerialized);
        builder.template Constructor<>();
        builder.template Constructor<int32_t>();
        builder.template Constructor<Generic::IEqualityComparer<K>*>();
        builder.template Constructor<int32_t, Generic::IEqualityComparer<K>*>();
        builder.template Constructor<Dictionary*>();
        builder.template Method<&Dictionary::get_Count>("get_Count");
        builder.template Method<&Dictionary::get_Comparer>("get_Comparer");
        builder.template Method<&Dictionary::Add>("Add");
        builder.template Method<&Dictionary::set_Item>("set_Item");
        builder.template Method<&Dictionary::get_Item>("get_Item");
        builder.template Method<&Dictionary::TryGetValue>("TryGetValue");
        builder.template Method<&Dictionary::ContainsKey>("ContainsKey");
        builder.template Method<&Dictionary::ContainsValue>("ContainsValue");
        builder.template Method<&Dictionary::Remove>("Remove");
        builder.template Method<&Dictionary::Clear>("Clear");
        builder.template Method<&Dictionary::get_Keys>("get_Keys");
        builder.template Method<&Dictionary::get_Values>("get_Values");
        builder.template Method<&Dictionary::GetEnumerator>("GetEnumerator");
        // Registered privately under full interface names, so the boxed get_Item and the typed one
        // can both exist on the class. Each function is static and receives the dictionary as its
        // first parameter.
        builder.template InstanceFunction<&Dictionary::ObjectGetItem>("System.Collections.IDictionary.get_Item",
                                                                        kMethodPrivate);
        builder.template InstanceFunction<&Dictionary::ObjectSetItem>("System.Collections.IDictionary.set_Item",
                                                                        kMethodPrivate);
        builder.template InstanceFunction<&Dictionary::ObjectAdd>("System.Collections.IDictionary.Add", kMethodPrivate);
        builder.template InstanceFunction<&Dictionary::ObjectContains>("System.Collections.IDictionary.Contains",
                                                                         kMethodPrivate);
        builder.template InstanceFunction<&Dictionary::ObjectRemove>("System.Collections.IDictionary.Remove",
                                                                       kMethodPrivate);
        builder.template InstanceFunction<&Dictionary::ObjectKeys>("System.Collections.IDictionary.get_Keys",
                                                                     kMethodPrivate);
        builder.template InstanceFunction<&Dictionary::ObjectValues>("System.Collections.IDictionary.get_Values",
                                                                       kMethodPrivate);
        builder.template InstanceFunction<&Dictionary::EntryEnumerator>(
            "System.Collections.IDictionary.GetEnumerator", kMethodPrivate);
        builder.template InstanceFunction<&Dictionary::ObjectCopyTo>("System.Collections.ICollection.CopyTo",
                                                                       kMethodPrivate);
    }

private:
    // Element is deduced from what part returns, with references stripped; part(0) sits inside
    // decltype and is not executed.
    template <class F>
    void CopyPartTo(Array* array, int32_t index, F part)
    {
        using Element = std::remove_cvref_t<decltype(part(0))>;
        // Entries in order, skipping free ones: the n-th live entry goes to index + n.
        int32_t entry = -1;
        // The callback ignores the index it is given and advances its own entry, so it must be
        // called once per element in ascending order. With slots 0 and 2 live, slot 1 free and
        // index 5, slot 0 lands at 5 and slot 2 at 6.
        ScriptRuntime::CopyElementsTo<Element>(array, index, get_Count(), [&](int32_t) {
            Core::NextEntry(entry);
            return part(entry);
        });
    }
    static Object* ObjectGetItem(Dictionary* self, Object* key)
    {
        if (!key)
            ScriptRuntime::RaiseArgumentNullException("key");
        // A key of another type cannot be in the table, so it counts as absent. The test must come
        // before FromObject, which converts to K.
        if (!ScriptRuntime::IsCompatibleObject<K>(key))
            return nullptr;
        const int32_t entry = self->FindEntry(ScriptRuntime::FromObject<K>(key));
        // A missing key gives null, not the exception get_Item raises. A stored null reference
        // gives null as well, so only Contains tells the two apart.
        return entry < 0 ? nullptr : ScriptRuntime::ToObject(self->ValueAt(entry));
    }
    static void ObjectSetItem(Dictionary* self, Object* key, Object* value)
    {
        if (!key)
            ScriptRuntime::RaiseArgumentNullException("key");
        self->set_Item(ScriptRuntime::FromObject<K>(key), ScriptRuntime::FromObject<V>(value));
    }
    static void ObjectAdd(Dictionary* self, Object* key, Object* value)
    {
        if (!key)
            ScriptRuntime::RaiseArgumentNullException("key");
        self->Add(ScriptRuntime::FromObject<K>(key), ScriptRuntime::FromObject<V>(value));
    }
    static bool ObjectContains(Dictionary* self, Object* key)
    {
        if (!key)
            ScriptRuntime::RaiseArgumentNullException("key");
        // The short circuit keeps a key of the wrong type from being converted; the answer is then
        // simply false.
        return ScriptRuntime::IsCompatibleObject<K>(key) && self->ContainsKey(ScriptRuntime::FromObject<K>(key));
    }
    static void ObjectRemove(Dictionary* self, Object* key)
    {
        if (!key)
            ScriptRuntime::RaiseArgumentNullException("key");
        // A key of the wrong type is ignored, and the result of Remove is dropped because the
        // untyped interface returns nothing.
        if (ScriptRuntime::IsCompatibleObject<K>(key))
            self->Remove(ScriptRuntime::FromObject<K>(key));
    }
    static Collections::ICollection* ObjectKeys(Dictionary* self) { return self->get_Keys(); }
    static Collections::ICollection* ObjectValues(Dictionary* self) { return self->get_Values(); }
    static Collections::IDictionaryEnumerator* EntryEnumerator(Dictionary* self)
    {
        return ScriptRuntime::New<Enumerator>(self, true);
    }
    static void ObjectCopyTo(Dictionary* self, Array* array, int32_t index)
    {
        int32_t entry = -1;
        // Copies whole pairs as KeyValuePair elements, not DictionaryEntry, stepping through live
        // entries in the same way as CopyPartTo.
        ScriptRuntime::CopyElementsTo<Pair>(array, index, self->get_Count(), [&](int32_t) {
            self->NextEntry(entry);
            return Pair{self->KeyAt(entry), self->ValueAt(entry)};
        });
    }

    KeyCollection<K, V>* m_KeyView = nullptr;
    ValueCollection<K, V>* m_ValueView = nullptr;

    friend class DictionaryEnumerator<K, V>;
    friend class KeyCollection<K, V>;
    friend class ValueCollection<K, V>;
};

// The dictionaries most files use, compiled once in Collections.cpp (see SCRIPT_SEQUENCE_INSTANCES).
#define SCRIPT_DICTIONARY_INSTANCES(Prefix, K, V)                                                               \
    Prefix struct KeyValuePair<K, V>;                                                                           \
    Prefix struct HashEntry<K, V>;                                                                              \
    Prefix class Detail::HashCore<K, V>;                                                                        \
    Prefix class DictionaryEnumerator<K, V>;                                                                    \
    Prefix class KeyCollection<K, V>;                                                                           \
    Prefix class ValueCollection<K, V>;                                                                         \
    Prefix class CollectionEnumerator<KeyCollection<K, V>, K>;                                                  \
    Prefix class CollectionEnumerator<ValueCollection<K, V>, V>;                                                \
    Prefix class Dictionary<K, V>;
// extern template stops including files from instantiating these classes themselves. A line added
// here needs its matching instantiation in Collections.cpp, or the linker will miss the members. A
// type containing a comma must be given an alias first, since the macro would split it.
SCRIPT_DICTIONARY_INSTANCES(extern template, String*, int32_t)
SCRIPT_DICTIONARY_INSTANCES(extern template, String*, String*)
SCRIPT_DICTIONARY_INSTANCES(extern template, String*, Object*)

}
