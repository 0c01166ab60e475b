// A stub of the binding's API surface, enough to compile and vet generated
// Go code in the tests. It does nothing at run time.
package macapp
