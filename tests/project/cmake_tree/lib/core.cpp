int Core_Answer()
{
  return 42;
}
