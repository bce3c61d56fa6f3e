#pragma once

class Object;

// The persistent manager's services that object lookup, destruction and reference transfer reach. The
// persistent manager installs itself here when it is created; without one, nothing is loadable and
// no object has a place in a file.
class PersistentObjectStore
{
public:
    virtual ~PersistentObjectStore() {}
    // Main-thread load: the loaded object, or the object read from the file that holds the ID, or null.
    virtual Object* LoadObjectByInstanceID(int instanceID) = 0;
    // Loading-thread read; the object is integrated on the main thread later.
    virtual Object* ReadObjectThreaded(int instanceID) = 0;
    virtual void DetachObjectFromFile(int instanceID, bool removeFromFileTable) = 0;
    // Whether a file holds an object of a registered, concrete class under the ID.
    virtual bool IsInstanceIDLoadable(int instanceID) = 0;
    // In the numbering of the file being written; false for objects with no place in a file.
    virtual bool InstanceIDToFileReference(int instanceID, int& fileID, int& localID) = 0;
    // In the numbering of the file being read; a pair not seen before gets a new ID.
    virtual int FileReferenceToInstanceID(int fileID, int localID) = 0;
};

void SetPersistentObjectStore(PersistentObjectStore* store);
PersistentObjectStore* GetPersistentObjectStore();
