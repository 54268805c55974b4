// The archive itself may free its records.
void Free(CFamily* family)
{
    delete family;
}
