// Each of these frees a record outside the archive.
void Forget(CPerson* person, CPlaces* places, CSource* source)
{
    delete person;
    places->RemoveAndDelete(place);
    GetSources()->DeleteAll();
}

// These free no record: a collection object, a tree item, a comment.
void Tidy(CPersons* persons, QTreeWidgetItem* item)
{
    delete persons;
    delete item;
    // delete family;
}
