// A page that holds records under names that do not say what they are.
class CFreesByOtherNames {
    CFamily* m_pWho = nullptr;
    CEvent* m_pWhat = nullptr;
    void Drop();
};
