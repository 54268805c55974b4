// Each of these frees a record whose name does not say it is one.
void CFreesByOtherNames::Drop(CPerson* p, const CPlace *where, CPersons& all)
{
    delete p;
    delete where;
    delete std::exchange(m_pWho, nullptr);
    for (auto* f : p->GetOwnFamilies())
        delete f;
    all.DeleteAll();
}

// These free no record: events, their list, a loop over events.
void Keep(CEvent* e, CEvents& events)
{
    delete e;
    delete std::exchange(m_pWhat, nullptr);
    for (auto* x : events)
        delete x;
    events.DeleteAll();
}
