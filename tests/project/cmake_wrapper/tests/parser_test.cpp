// A test program of the project's, plain add_executable().
int main()
{
  return 0;
}
